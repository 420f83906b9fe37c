#!/usr/bin/env bash
# Measures the processor time the window backend takes under Xvfb (software rendering):
#   - arbelune at its start menu with the mouse on (it polls the mouse and keys every 10 ms),
#     and the same with PCSIM_MOUSE=0 (it waits for a key);
#   - arbelune flying: simulation #1, "Continuous Ouput" (a take-off animated every 10 ms);
#   - tools/key_echo waiting for a key, in graphics and polling;
#   - for reference, a bare loop that sleeps 10 ms at a time: what waking a hundred times a
#     second costs on this machine, below which a program polling every 10 ms cannot go.
# For each, the program's processor time over SECONDS seconds after a warm-up, as a share of
# one core: all its threads, from /proc/PID/task/*/schedstat (the scheduler's nanoseconds on
# the processor, where /proc/PID/stat counts whole clock ticks and misses short wake-ups); the
# X server's share beside it, since what the window sends is drawn there.
# Usage: tools/measure_window_cpu.sh [BUILD_DIR] [SECONDS]
#   BUILD_DIR  a Release build made here (default build-window); SECONDS default 20.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-window}")
seconds=${2:-20}
command -v Xvfb >/dev/null || { echo "needs Xvfb (apt-get install xvfb)"; exit 1; }
if [ ! -x "$build/bin/arbelune" ] || [ "${REBUILD:-1}" = 1 ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKALVEMONT_PROGRAMS=arbelune \
          -DKALVEMONT_TESTS=OFF >/dev/null || exit 1
    cmake --build "$build" -j4 --target arbelune key_echo >/dev/null || exit 1
fi
work=$(mktemp -d)
display=:$(( 90 + RANDOM % 100 ))
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
# Nanoseconds on the processor of all threads of a process (empty when it is gone).
cpu_ns() { [ -d "/proc/$1" ] && cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f\n", s }'; }

# measure NAME WARMUP_S ENV... -- PROGRAM ARGS...
measure() {
    local name=$1 warmup=$2
    shift 2
    local envs=()
    while [ "$1" != -- ]; do envs+=("$1"); shift; done
    shift
    (cd "$work" && exec env DISPLAY="$display" PCSIM_SEED=1 "${envs[@]}" "$@" >"$work/log" 2>&1) &
    local pid=$!
    sleep "$warmup"
    local a x_a
    a=$(cpu_ns "$pid") x_a=$(cpu_ns "$xvfb")
    sleep "$seconds"
    local b x_b
    b=$(cpu_ns "$pid") x_b=$(cpu_ns "$xvfb")
    if [ -z "$a" ] || [ -z "$b" ]; then
        echo "$name: the program ended early:"
        cat "$work/log"
        return
    fi
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    awk -v n="$name" -v t=$(( b - a )) -v x=$(( x_b - x_a )) -v s="$seconds" \
        'BEGIN { printf "%-36s program %6.2f %% of a core   X server %6.2f %%\n", n, t / 1e9 / s * 100, x / 1e9 / s * 100 }'
}

printf '<wait 1500><Enter><wait 1500><Down><Enter>\n' > "$work/fly.keys"
echo "window processor time over $seconds s (Xvfb 1920x1080, build $build)"
measure "arbelune start menu, mouse on" 4 -- "$build/bin/arbelune"
measure "arbelune start menu, PCSIM_MOUSE=0" 4 PCSIM_MOUSE=0 -- "$build/bin/arbelune"
measure "arbelune flying (animation)" 6 PCSIM_KEYS="$work/fly.keys" -- "$build/bin/arbelune"
measure "key_echo waiting for a key" 3 -- "$build/bin/key_echo"
measure "key_echo polling for a key" 3 -- "$build/bin/key_echo" --poll
if command -v cc >/dev/null; then
    printf '#include <time.h>\nint main(void) { struct timespec t = {0, 10000000}; for (;;) nanosleep(&t, 0); }\n' \
        > "$work/sleeper.c"
    cc -O2 -o "$work/sleeper" "$work/sleeper.c" && measure "reference: a bare 100 Hz sleep loop" 1 -- "$work/sleeper"
fi
