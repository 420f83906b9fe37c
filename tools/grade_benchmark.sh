#!/usr/bin/env bash
# Times kalvemont-class grade for classes of several sizes against a cat of every hand-in, so
# the cost of grading is seen beside the cost of reading what was handed in. Every student
# hands in the same analysed design file under their own DOS name; the timing is of the
# search, the reading and the grading, not of the marks.
# Usage: tools/grade_benchmark.sh [BUILD_DIR] [SIZES...]   (default build-bench; 30 1000 10000 50000)
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(30 1000 10000 50000)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKALVEMONT_TESTS=OFF >/dev/null || exit 1
cmake --build "$build" -j4 --target kalvemont-class >/dev/null || exit 1
tool=$build/bin/kalvemont-class
corpus=$root/tests/fuzz/corpus/class_submission
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A last name from a number in letters (a, b, ..., ba, bb, ...), so every DOS name differs.
alphabet=abcdefghijklmnopqrstuvwxyz
letters() {
    local n=$1 s=""
    while :; do
        s=${alphabet:n%26:1}$s
        n=$((n / 26))
        [ "$n" -gt 0 ] || break
    done
    printf '%s' "$s"
}

seconds() { # the best of BENCH_ROUNDS (default 3) wall-clock times of a command, in seconds
    local best="" start end t
    for ((round = 0; round < ${BENCH_ROUNDS:-3}; round++)); do
        start=$EPOCHREALTIME
        "$@" >/dev/null 2>&1
        end=$EPOCHREALTIME
        t=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')
        if [ -z "$best" ] || awk -v a="$t" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$t; fi
    done
    printf '%s' "$best"
}

printf '%8s %10s %10s %8s\n' students "grade (s)" "cat (s)" ratio
for n in "${sizes[@]}"; do
    class=$work/class$n
    mkdir -p "$class/in"
    for ((i = 0; i < n; i++)); do echo "Kim $(letters $((i + 26 * 26 * 26)))"; done >"$class/roster.txt"
    "$tool" make "$corpus/template.sim" "$class/roster.txt" "$class/set" --seed 1 >/dev/null || exit 1
    tail -n +2 "$class/set/roster.csv" | cut -d, -f2 | while read -r dos; do
        cp "$corpus/everything.des" "$class/in/$dos.DES"
    done
    grade=$(seconds "$tool" grade "$class/set" "$class/in")
    # Through find: a shell glob of a large class is longer than an argument list may be.
    cat_all=$(seconds find "$class/in" -maxdepth 1 -type f -exec cat {} +)
    ratio=$(awk -v g="$grade" -v c="$cat_all" 'BEGIN { if (c > 0) printf "%.0f", g / c; else print "-" }')
    printf '%8s %10s %10s %8s\n' "$n" "$grade" "$cat_all" "$ratio"
    rm -rf "$class"
done
