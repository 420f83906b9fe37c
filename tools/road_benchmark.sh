#!/usr/bin/env bash
# Measures vantor's typical road (tests/scripts/vantor/typical_road.keys) in a Release build:
# replayed in one process (the virtual time it covers, a replay's wall time, the times real
# time) and as a whole headless process from start to end (median of RUNS, default 30), beside
# the floor of any process on the machine.
# Usage: tools/road_benchmark.sh [BUILD_DIR]   (default build-bench)
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
runs=${RUNS:-30}
script=$root/tests/scripts/vantor/typical_road.keys
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKALVEMONT_TESTS=ON >/dev/null || exit 1
cmake --build "$build" -j4 --target vantor vantor_road_benchmark >/dev/null || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
in_process=$("$build/bin/vantor_road_benchmark" "$script" 50) || exit 1
echo "$in_process"
virtual_ms=$(sed -n 's/^typical road: \([0-9]*\) ms of virtual time.*/\1/p' <<<"$in_process")
# The road and, in turn with it, the floor of any whole process here: /bin/true, started and
# ended the same way.
for ((i = 0; i < runs; i++)); do
    start=${EPOCHREALTIME/./}
    PCSIM_VIDEO=headless PCSIM_KEYS=$script PCSIM_SEED=1 PCSIM_PRINTER=/dev/null "$build/bin/vantor" >/dev/null 2>&1
    end=${EPOCHREALTIME/./}
    /bin/true
    floor=${EPOCHREALTIME/./}
    echo "$((end - start)) $((floor - end))"
done | awk -v virtual_ms="$virtual_ms" '
    { road[NR] = $1; floor[NR] = $2 }
    function median(a, n,    i, j, t) {
        for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
        return a[int((n + 1) / 2)]
    }
    END {
        r = median(road, NR) / 1000; f = median(floor, NR) / 1000
        printf "  a whole headless process: %.2f ms median of %d, %.0f times real time\n", r, NR, virtual_ms / r
        printf "  an empty process (/bin/true) the same way: %.2f ms median\n", f
    }'
