#!/usr/bin/env bash
# The window through mode changes, as a user meets them: vantor in its window on an X display
# of its own (Xvfb), its model predictor (640 x 200, rows doubled) reached by a key script,
# then F5, the response surface (640 x 480), and a key, the predictor again. Each case keeps
# the window as it opened or resizes it first (xdotool). After each mode change the picture
# Shift+F12 saves, as the window shows it without the bars round it, gives the picture's
# size in the window:
#   - a window left as it opened is fitted to each mode at a whole scale, as at the start;
#   - a resized window keeps its size, and each mode is as large as fits in it, keeping its
#     shape: the bars are on one axis only.
#   window_mode_change_test.sh VANTOR PREDICTOR_KEYS
set -u
# shellcheck source=tests/window/x_display.sh
source "$(dirname "$0")/x_display.sh"
vantor=$(realpath "$1")
predictor_keys=$(realpath "$2")
for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool is missing (apt-get install xvfb xdotool): the window is not tried"
        exit 77
    fi
done

work=$(mktemp -d)
xvfb=""
app=""
# shellcheck disable=SC2317 # run by the EXIT trap below, which shellcheck does not follow
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null && wait "$app" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

start_x_display "$work"
xdotool mousemove 1279 1023  # the host's pointer stays off the window, in the corner

# The width and height of a PNG, from its header; nothing while the header is not all there.
png_size() {
    local header
    header=$(od -An -v -tx1 -j16 -N8 "$1" 2>/dev/null | tr -d ' \n')
    [ ${#header} -eq 16 ] && echo $((16#${header:0:8})) $((16#${header:8:8}))
}

# Presses Shift+F12 until the screenshot it writes in FOLDER is WANT (W x H), for up to 30
# seconds: the program may still be changing its mode, and the window its size. Prints the
# size last seen.
shown=""
wait_for_shown() {
    local folder=$1 want=$2 shot=$1/screenshot-001.png size
    shown="none"
    for _ in $(seq 30); do
        rm -f "$shot"
        xdotool key shift+F12
        for _ in $(seq 50); do
            size=$(png_size "$shot") && [ -n "$size" ] && break
            sleep 0.1
        done
        [ -n "$size" ] && shown=${size/ /x}
        [ "$shown" = "$want" ] && return 0
        sleep 0.5
    done
    return 1
}

window_size() { xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: //p'; }

# name, the size the user gives the window (- for none), then for the surface and for the
# predictor after it: the window's size and the picture's in it. Without a window manager the
# window's frame is guessed as a 32-pixel title bar, which leaves 1280 x 992 for the window.
cases=(
    "as-opened - 1280x960 1280x960 1280x800 1280x800"
    "resized-wider 1280x720 1280x720 960x720 1280x720 1152x720"
    "resized-taller 1000x1000 1000x1000 1000x750 1000x1000 1000x625"
)
failures=0
fail() {
    echo "FAILED: $1: $2" >&2
    failures=$((failures + 1))
}
for c in "${cases[@]}"; do
    read -r name resize surface_window surface_shown predictor_window predictor_shown <<<"$c"
    folder=$work/$name
    mkdir -p "$folder"
    # The predictor with two factors marked for the plots, then a shot: the script is used
    # up and the keyboard is the user's.
    { cat "$predictor_keys"; printf '<Down><Right><Right><Right>C<Down><Down>C<shot ready.png>\n'; } >"$folder/keys.txt"
    (cd "$folder" && PCSIM_KEYS=keys.txt PCSIM_SEED=1 exec "$vantor") 2>"$folder/stderr.txt" &
    app=$!
    for _ in $(seq 600); do
        [ -s "$folder/ready.png" ] && break
        kill -0 "$app" 2>/dev/null || break
        sleep 0.1
    done
    window=$(timeout 10 xdotool search --onlyvisible --pid "$app" 2>/dev/null | head -1)
    if [ ! -s "$folder/ready.png" ] || [ -z "$window" ]; then
        fail "$name" "vantor did not reach its predictor in its window"
        cat "$folder/stderr.txt" >&2
    else
        if [ "$resize" != - ]; then
            # Into the corner first, so that the larger size is on the screen whole.
            timeout 10 xdotool windowmove --sync "$window" 0 0
            timeout 10 xdotool windowsize --sync "$window" "${resize%x*}" "${resize#*x}"
        fi
        timeout 10 xdotool windowfocus --sync "$window"
        xdotool key F5
        if ! wait_for_shown "$folder" "$surface_shown"; then
            fail "$name" "the surface is shown at $shown, not $surface_shown"
        elif [ "$(window_size "$window")" != "$surface_window" ]; then
            fail "$name" "the window is $(window_size "$window") with the surface, not $surface_window"
        else
            xdotool key x
            if ! wait_for_shown "$folder" "$predictor_shown"; then
                fail "$name" "the predictor is shown at $shown after the surface, not $predictor_shown"
            elif [ "$(window_size "$window")" != "$predictor_window" ]; then
                fail "$name" "the window is $(window_size "$window") with the predictor, not $predictor_window"
            elif [ -s "$folder/stderr.txt" ]; then
                fail "$name" "vantor said on standard error: $(cat "$folder/stderr.txt")"
            else
                echo "ok: $name: the surface ${surface_shown} in ${surface_window}, the predictor ${predictor_shown} in ${predictor_window}"
            fi
        fi
    fi
    kill "$app" 2>/dev/null
    wait "$app" 2>/dev/null
    app=""
done
exit $((failures > 0))
