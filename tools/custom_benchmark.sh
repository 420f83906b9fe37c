#!/usr/bin/env bash
# Measures vantor's custom worksheet at its fullest (50 x 126 cells filled, five column
# rules): a redraw of the whole worksheet, the five rules computed again as F9 does, and a
# save of the design file, each the best of 200 rounds, in a Release build.
# Usage: tools/custom_benchmark.sh [BUILD_DIR]   (default build-bench)
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKALVEMONT_TESTS=ON >/dev/null || exit 1
cmake --build "$build" -j4 --target vantor_custom_benchmark >/dev/null || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" && "$build/bin/vantor_custom_benchmark"
