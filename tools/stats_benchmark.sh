#!/usr/bin/env bash
# Measures the statistics of vantor's analyses: the analysis of effects of an L16 with three
# replicates, a two-tailed p value, the tolerances of the 50 x 27 custom fit and that whole
# fit, each the best and the median of 200 rounds, in a Release build.
# Usage: tools/stats_benchmark.sh [BUILD_DIR]   (default build-bench)
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKALVEMONT_TESTS=ON >/dev/null || exit 1
cmake --build "$build" -j4 --target vantor_stats_benchmark >/dev/null || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" && "$build/bin/vantor_stats_benchmark"
