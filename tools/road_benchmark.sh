#!/usr/bin/env bash
# Measures vantor's typical road (tests/scripts/vantor/typical_road.keys) in a Release build:
# replayed in one process (the virtual time it covers, a replay's wall time, the times real
# time) and as a whole headless process from start to end (median of RUNS, default 30).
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
"$build/bin/vantor_road_benchmark" "$script" 50 || exit 1
for ((i = 0; i < runs; i++)); do
    start=${EPOCHREALTIME/./}
    PCSIM_VIDEO=headless PCSIM_KEYS=$script PCSIM_SEED=1 PCSIM_PRINTER=/dev/null "$build/bin/vantor" >/dev/null 2>&1
    end=${EPOCHREALTIME/./}
    echo $((end - start))
done | sort -n | awk '{ t[NR] = $1 } END { printf "  a whole headless process: %.2f ms median of %d\n", t[int((NR + 1) / 2)] / 1000, NR }'
