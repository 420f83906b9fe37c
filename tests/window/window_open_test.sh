#!/usr/bin/env bash
# Starts each program in its window on an X display of its own (Xvfb) and checks that the
# window opened and the program runs in it: its first screen is drawn (a <shot> of it is
# written), it is still running a few seconds later, and it said nothing on standard error
# (a sanitizer's report, "cannot open a window").
#   window_open_test.sh BIN_DIR PROGRAM...
set -u
# shellcheck source=tests/window/x_display.sh
source "$(dirname "$0")/x_display.sh"
bin=$1
shift
if ! command -v Xvfb >/dev/null 2>&1; then
    echo "Xvfb is missing (apt-get install xvfb): the window is not tried"
    exit 77
fi

work=$(mktemp -d)
xvfb=""
# shellcheck disable=SC2317 # run by the EXIT trap below, which shellcheck does not follow
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

start_x_display "$work"

failures=0
for program in "$@"; do
    folder=$work/$program
    mkdir -p "$folder"
    printf '<wait 1000><shot first.png>\n' >"$folder/keys.txt"
    (cd "$folder" && PCSIM_KEYS=keys.txt PCSIM_SEED=1 exec "$bin/$program") 2>"$folder/stderr.txt" &
    pid=$!
    running=1
    for _ in $(seq 60); do
        [ -s "$folder/first.png" ] && break
        kill -0 "$pid" 2>/dev/null || { running=0; break; }
        sleep 0.1
    done
    sleep 1
    kill -0 "$pid" 2>/dev/null || running=0
    # The window brings SDL in (its module opened on demand); PDF printing's cairo stays out.
    maps=$(cat "/proc/$pid/maps" 2>/dev/null)
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    if [ "$running" -eq 0 ]; then
        echo "FAILED: $program ended in its window:" >&2
        cat "$folder/stderr.txt" >&2
        failures=$((failures + 1))
    elif [ ! -s "$folder/first.png" ]; then
        echo "FAILED: $program drew no first screen in its window" >&2
        failures=$((failures + 1))
    elif ! grep -q 'libSDL2' <<<"$maps" || grep -q 'libcairo' <<<"$maps"; then
        echo "FAILED: $program in its window should map SDL and not cairo; its libraries:" >&2
        grep -o '/[^ ]*\.so[.0-9]*$' <<<"$maps" | sort -u >&2
        failures=$((failures + 1))
    elif [ -s "$folder/stderr.txt" ]; then
        echo "FAILED: $program said on standard error:" >&2
        cat "$folder/stderr.txt" >&2
        failures=$((failures + 1))
    else
        echo "ok: $program opened its window and drew its first screen"
    fi
done
exit $((failures > 0))
