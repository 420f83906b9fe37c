#!/usr/bin/env bash
# Measures the PC layer with tools/key_echo (built in Release):
#   1. headless: a script of 100,000 keys typed into key_echo, the run's wall time;
#   2. window (needs Xvfb): the processor time key_echo uses in 20 s of waiting for a key, in
#      graphics mode, on the text screen and while polling the keyboard.
# Usage: tools/measure_layer.sh [BUILD_DIR]   (default build-measure)
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-measure}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKALVEMONT_PROGRAMS= -DKALVEMONT_TESTS=OFF >/dev/null || exit 1
cmake --build "$build" -j4 --target key_echo >/dev/null || exit 1
echo_bin=$build/bin/key_echo
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# 100,000 keys, 80 to a line, then Esc.
awk 'BEGIN { srand(1); s = "abcdefghijklmnopqrstuvwxyz0123456789";
             for (i = 1; i <= 100000; ++i) { printf "%s", substr(s, int(rand() * 36) + 1, 1); if (i % 80 == 0) print "" }
             print "<Esc>" }' > "$work/keys"
best=""
for _ in 1 2 3 4 5; do
    start=$(date +%s%N)
    PCSIM_VIDEO=headless PCSIM_KEYS="$work/keys" "$echo_bin" || { echo "key_echo failed"; exit 1; }
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
done
echo "headless: 100,000 keys echoed in $best ms (best of 5)"

command -v Xvfb >/dev/null || { echo "no Xvfb: window not measured"; exit 0; }
display=:$(( 90 + RANDOM % 100 ))
Xvfb "$display" -screen 0 1400x1000x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
ticks=$(getconf CLK_TCK)
for mode in "" --text --poll; do
    (cd "$work" && DISPLAY=$display exec "$echo_bin" $mode >/dev/null 2>&1) &
    pid=$!
    sleep 12  # past the start and the blinking of the text cursor after it
    a=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    sleep 20
    b=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    kill "$pid"
    wait "$pid" 2>/dev/null
    echo "window ${mode:-graphics}: $(( (b - a) * 1000 / ticks )) ms of processor time in 20 s waiting for a key" \
         "($(awk -v t=$(( b - a )) -v hz="$ticks" 'BEGIN { printf "%.2f", t / hz / 20 * 100 }') % of a core)"
done
