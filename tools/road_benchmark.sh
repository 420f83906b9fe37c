#!/usr/bin/env bash
# Measures vantor's two roads in a Release build: the typical road
# (tests/scripts/vantor/typical_road.keys, to the sixteenth response) and the full road
# (full_road.keys, on through F9, the graphs, the Ybar Anova, the regression, the predictor,
# the interaction plot, the contour map and the response surface to the exit). Each is
# replayed in one process (the virtual time it covers, a replay's wall time, the times real
# time) and run as a whole headless process from start to end (median of RUNS, default 30),
# beside the floor of any process on the machine (/bin/true).
# Usage: tools/road_benchmark.sh [BUILD_DIR]   (default build-bench)
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
runs=${RUNS:-30}
scripts=("$root/tests/scripts/vantor/typical_road.keys" "$root/tests/scripts/vantor/full_road.keys")
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKALVEMONT_TESTS=ON >/dev/null || exit 1
cmake --build "$build" -j4 --target vantor vantor_road_benchmark >/dev/null || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
in_process=$("$build/bin/vantor_road_benchmark" 50 "${scripts[@]}") || exit 1
echo "$in_process"
typical_ms=$(sed -n 's/^typical road: \([0-9]*\) ms of virtual time.*/\1/p' <<<"$in_process")
full_ms=$(sed -n 's/^full road: \([0-9]*\) ms of virtual time.*/\1/p' <<<"$in_process")
# Both roads and the floor of any whole process here, /bin/true started and ended the same
# way, in turn, so that each round sees the machine alike.
elapsed() {
    local start=${EPOCHREALTIME/./}
    "$@" >/dev/null 2>&1
    local end=${EPOCHREALTIME/./}
    echo $((end - start))
}
road() { PCSIM_VIDEO=headless PCSIM_KEYS=$1 PCSIM_SEED=1 PCSIM_PRINTER=/dev/null "$build/bin/vantor"; }
for ((i = 0; i < runs; i++)); do
    echo "$(elapsed road "${scripts[0]}") $(elapsed road "${scripts[1]}") $(elapsed /bin/true)"
done | awk -v typical_ms="$typical_ms" -v full_ms="$full_ms" '
    { typical[NR] = $1; full[NR] = $2; floor[NR] = $3 }
    function median(a, n,    i, j, t) {
        for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
        return a[int((n + 1) / 2)]
    }
    END {
        t = median(typical, NR) / 1000; u = median(full, NR) / 1000; f = median(floor, NR) / 1000
        printf "typical road as a whole headless process: %.2f ms median of %d, %.0f times real time\n", t, NR, typical_ms / t
        printf "full road as a whole headless process: %.2f ms median of %d, %.0f times real time\n", u, NR, full_ms / u
        printf "an empty process (/bin/true) the same way: %.2f ms median\n", f
    }'
