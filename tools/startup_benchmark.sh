#!/usr/bin/env bash
# Times a headless start of each program (it starts, draws its first screen and ends at its
# first read of a key, the script being empty), in a Release build with every library and in
# one built without the window (SDL) and PDF printing (cairo), and counts the shared libraries
# the loader maps at its start. Median of RUNS runs (default 50), in milliseconds.
# Usage: tools/startup_benchmark.sh [BUILD_DIR] [LEAN_BUILD_DIR]
#        (default build-bench and build-bench-lean)
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
lean=${2:-$root/build-bench-lean}
runs=${RUNS:-50}
programs=(vantor dravimor arbelune tolmeric ostrane)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKALVEMONT_TESTS=OFF >/dev/null || exit 1
cmake --build "$build" -j4 --target "${programs[@]}" >/dev/null || exit 1
cmake -S "$root" -B "$lean" -DCMAKE_BUILD_TYPE=Release -DKALVEMONT_TESTS=OFF -DKALVEMONT_WINDOW=OFF \
    -DKALVEMONT_PDF=OFF >/dev/null || exit 1
cmake --build "$lean" -j4 --target "${programs[@]}" >/dev/null || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: >"$work/empty.keys"
cd "$work" || exit 1

median_ms() { # the median wall time of RUNS headless starts of a program
    local program=$1 start end
    for ((i = 0; i < runs; i++)); do
        start=${EPOCHREALTIME/./}
        PCSIM_VIDEO=headless PCSIM_KEYS="$work/empty.keys" "$program" >/dev/null 2>&1
        end=${EPOCHREALTIME/./}
        echo $((end - start))
    done | sort -n | awk '{ t[NR] = $1 } END { printf "%.2f", t[int((NR + 1) / 2)] / 1000 }'
}

mapped() { # the shared libraries the loader maps at start (what ldd lists)
    ldd "$1" | grep -c '=>\|ld-linux'
}

printf '%-9s %12s %8s %12s %8s %7s\n' program "full (ms)" "libs" "lean (ms)" "libs" ratio
for p in "${programs[@]}"; do
    full_ms=$(median_ms "$build/bin/$p")
    lean_ms=$(median_ms "$lean/bin/$p")
    ratio=$(awk -v a="$full_ms" -v b="$lean_ms" 'BEGIN { printf "%.2f", a / b }')
    printf '%-9s %12s %8s %12s %8s %7s\n' "$p" "$full_ms" "$(mapped "$build/bin/$p")" "$lean_ms" \
        "$(mapped "$lean/bin/$p")" "$ratio"
done
