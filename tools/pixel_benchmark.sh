#!/usr/bin/env bash
# Measures the two runs whose time goes into drawing pixels, headless, in a Release build:
# ostrane producing continuously for 600 s of virtual time (image copies of the conveyor and
# the charts) and arbelune's airport animating a continuous run for 60 s of virtual time
# (the lines and fills of the jets). Each is the best of RUNS whole-process runs; it prints
# the wall time and how many times faster than real time the virtual time went by.
# Usage: tools/pixel_benchmark.sh [BUILD_DIR] [RUNS]   (default build-bench, 10)
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
runs=${2:-10}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null || exit 1
cmake --build "$build" -j4 --target ostrane arbelune >/dev/null || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Past the title and the commands screen, the hand down to the switch (left on continuous
# production), started; the script is used up 600 s later and the run ends there.
printf '<wait 10>x<wait 10>x\n<Down><Down><Down><Down><Enter><wait 600000>\n' >"$work/ostrane.keys"
# Simulation #1 on its airport view, "Continuous Ouput", 60 s of flights.
printf '<wait 10><Enter><wait 10>\n<Down><Enter><wait 60000>\n' >"$work/arbelune.keys"

# The virtual milliseconds a script lasts: the sum of its waits.
virtual_ms() { grep -o '<wait [0-9]*>' "$1" | tr -dc '0-9\n' | awk '{ s += $1 } END { print s }'; }

measure() {
    local program=$1 keys=$work/$1.keys best=
    for ((i = 0; i < runs; ++i)); do
        local start end status
        start=${EPOCHREALTIME/./}000
        (cd "$work" && PCSIM_VIDEO=headless PCSIM_KEYS="$keys" PCSIM_SEED=1 PCSIM_IDLE_MS=10000000 \
            PCSIM_PRINTER="text:$work/printout.txt" "$build/bin/$program" >/dev/null 2>&1)
        status=$?
        end=${EPOCHREALTIME/./}000
        if [ "$status" -ne 3 ]; then  # 3: the script was used up, as planned
            echo "$program ended with status $status" >&2
            exit 1
        fi
        local elapsed=$((end - start))
        if [ -z "$best" ] || [ "$elapsed" -lt "$best" ]; then best=$elapsed; fi
    done
    local virtual
    virtual=$(virtual_ms "$keys")
    awk -v p="$program" -v ns="$best" -v ms="$virtual" -v n="$runs" 'BEGIN {
        printf "%-9s %8.1f s virtual  %8.2f ms wall (best of %d)  %8.0f x real time\n",
               p, ms / 1000, ns / 1e6, n, ms * 1e6 / ns }'
}

measure ostrane
measure arbelune
