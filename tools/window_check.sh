#!/usr/bin/env bash
# Checks the window of every program under Xvfb with a window manager (openbox), on a
# 1920 x 1080 and a 1024 x 768 screen:
#   - it opens fully on the screen, frame and all, centred in it;
#   - Alt+Enter and F11 each switch fullscreen on (the window covers the screen) and off
#     (the window is back where it was), and the program does not see the keys;
#   - after a resize the picture keeps its shape and is as large as fits: the picture
#     Shift+F12 saves (as the window shows it) has the shape of the program's screen, fills
#     the new size's width or height, and is exactly what the window shows in its middle;
#   - arbelune: when the program sets the mouse position, the host's pointer lands on the
#     pointer the window draws.
# Screenshots of each step are left in the output folder to look at.
# Usage: tools/window_check.sh [BUILD_DIR] [OUT_DIR]
#   BUILD_DIR  a build made here (default build, which ./run.sh makes; built when missing)
#   OUT_DIR    where the screenshots go (default a new folder under /tmp)
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
out=$(realpath -m "${2:-$(mktemp -d /tmp/window-check-XXXXXX)}")
mkdir -p "$out"
for tool in Xvfb xdotool xwininfo xprop openbox import compare identify; do
    command -v "$tool" >/dev/null || {
        echo "needs $tool (apt-get install -y xvfb xdotool x11-utils openbox imagemagick)"
        exit 1
    }
done
if [ ! -x "$build/bin/vantor" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKALVEMONT_TESTS=OFF >/dev/null || exit 1
    cmake --build "$build" -j4 >/dev/null || exit 1
fi

failures=0
fail() {
    echo "  FAIL: $*"
    failures=$((failures + 1))
}
pass() { echo "  ok: $*"; }

xvfb=""
wm=""
app=""
stop_all() {
    [ -n "$app" ] && kill "$app" 2>/dev/null && wait "$app" 2>/dev/null
    [ -n "$wm" ] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    app="" wm="" xvfb=""
}
trap stop_all EXIT

# A display of its own: Xvfb picks a free number and writes it to the file.
start_screen() {
    local size=$1 fd_file="$out/display"
    rm -f "$fd_file"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 50); do [ -s "$fd_file" ] && break; sleep 0.1; done
    DISPLAY=":$(cat "$fd_file")"
    export DISPLAY
    openbox >/dev/null 2>&1 &
    wm=$!
    sleep 1
}

# The window's inside: x y width height on the screen.
geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
                             /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}
# The frame the window manager draws: left right top bottom.
frame() { xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g'; }

# The program must not have seen the window's own keys: its screen is unchanged, but for the
# text cursor, which may blink meanwhile, and the mouse pointer, which follows the host's
# pointer as the window moves under it: some 400 pixels of the picture, each shown as
# SCALE x SCALE (default 1).
same_picture() {
    local differ scale=${3:-1}
    differ=$(compare -metric AE "$1" "$2" null: 2>&1)
    [ "${differ%%.*}" -le $((400 * scale * scale)) ] 2>/dev/null
}

# Waits until the title screens, which move on by themselves within seven seconds of the
# start, are gone, and then (up to 10 s) until the window shows the same picture twice, one
# second apart.
settle() {
    local window=$1 work=$2 started=$3
    while [ $(($(date +%s) - started)) -lt 7 ]; do sleep 0.5; done
    import -window "$window" "$work/settle-a.png"
    for _ in $(seq 10); do
        sleep 1
        import -window "$window" "$work/settle-b.png"
        same_picture "$work/settle-a.png" "$work/settle-b.png" && return
        mv "$work/settle-b.png" "$work/settle-a.png"
    done
}

px=0 py=0  # where the picture was found in the resized window
check_program() {
    local program=$1 screen=$2 sw=${2%x*} sh=${2#*x}
    local tag="$program-$screen" work="$out/$program-$screen"
    mkdir -p "$work"
    echo "$program on $screen"
    local started
    started=$(date +%s)
    (cd "$work" && exec "$build/bin/$program" >"$work/log" 2>&1) &
    app=$!
    local window
    window=$(timeout 10 xdotool search --sync --name "^$program - " | head -1)
    if [ -z "$window" ]; then
        fail "no window"
        cat "$work/log"
        return
    fi
    sleep 1.5
    read -r x y w h < <(geometry "$window")
    read -r left right top bottom < <(frame "$window")
    import -window root "$out/$tag-1-opened.png"
    if [ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] && [ $((x + w + right)) -le "$sw" ] &&
        [ $((y + h + bottom)) -le "$sh" ]; then
        pass "opens fully on the screen: ${w}x$h at $x,$y"
    else
        fail "off the screen: ${w}x$h at $x,$y, frame $left $right $top $bottom"
    fi
    local margin_l=$((x - left)) margin_r=$((sw - x - w - right))
    local margin_t=$((y - top)) margin_b=$((sh - y - h - bottom))
    if [ $((margin_l - margin_r)) -ge -2 ] && [ $((margin_l - margin_r)) -le 2 ] &&
        [ $((margin_t - margin_b)) -ge -2 ] && [ $((margin_t - margin_b)) -le 2 ]; then
        pass "centred"
    else
        fail "not centred: margins $margin_l $margin_r $margin_t $margin_b"
    fi

    xdotool windowactivate --sync "$window" >/dev/null 2>&1
    settle "$window" "$work" "$started"
    import -window "$window" "$work/before.png"
    local key n=2
    for key in alt+Return F11; do
        xdotool key "$key"
        sleep 1
        read -r fx fy fw fh < <(geometry "$window")
        import -window root "$out/$tag-$n-fullscreen-$key.png"
        if [ "$fx $fy $fw $fh" = "0 0 $sw $sh" ]; then
            pass "$key: fullscreen"
        else
            fail "$key: not fullscreen ($fw x $fh at $fx,$fy)"
        fi
        xdotool key "$key"
        sleep 1
        read -r bx by bw bh < <(geometry "$window")
        if [ "$bx $by $bw $bh" = "$x $y $w $h" ]; then
            pass "$key: back to the window"
        else
            fail "$key: not back ($bw x $bh at $bx,$by)"
        fi
        n=$((n + 1))
    done
    import -window "$window" "$work/after.png"
    if same_picture "$work/before.png" "$work/after.png" $((w / 640)); then
        pass "the program did not see the keys"
    else
        fail "the screen changed while switching fullscreen"
    fi

    # A resize to another shape: the picture keeps its own, centred between black bars.
    local rw=$((w * 5 / 4 + 40)) rh=$((h + 40))
    [ "$rw" -le $((sw - 10)) ] || rw=$((sw - 10))
    [ "$rh" -le $((sh - 40)) ] || rh=$((sh - 40))
    xdotool windowsize --sync "$window" "$rw" "$rh"
    sleep 1
    read -r _ _ nw nh < <(geometry "$window")
    import -window "$window" "$out/$tag-$n-resized.png"
    xdotool key shift+F12
    sleep 1
    local shot="$work/screenshot-001.png"
    if [ ! -f "$shot" ]; then
        fail "Shift+F12 wrote no screenshot"
    else
        read -r pw ph < <(identify -format '%w %h' "$shot")
        # The program's screen: 640 x 480 for arbelune, 640 x 400 (200 rows doubled, or text)
        # for the others; scaled smoothly, a side may be a pixel short of the exact shape.
        local shape_w=8 shape_h=5
        [ "$program" = arbelune ] && shape_w=4 shape_h=3
        local off=$((pw * shape_h - ph * shape_w))
        if [ "${off#-}" -lt $((shape_w + shape_h)) ] && [ "$pw" -le "$nw" ] && [ "$ph" -le "$nh" ] &&
            { [ "$pw" -eq "$nw" ] || [ "$ph" -eq "$nh" ]; }; then
            pass "resized to ${nw}x$nh: the picture ${pw}x$ph keeps its shape and fills the window"
        else
            fail "resized to ${nw}x$nh: the picture is ${pw}x$ph"
        fi
        px=$(((nw - pw) / 2)) py=$(((nh - ph) / 2))
        convert "$out/$tag-$n-resized.png" -crop "${pw}x$ph+$px+$py" +repage "$work/middle.png"
        local differ
        differ=$(compare -metric AE -fuzz 2% "$work/middle.png" "$shot" null: 2>&1)
        # The mouse pointer (some 100 pixels of the picture) is drawn in the window but not
        # in screenshots.
        local scale=$((pw / 640))
        [ "$scale" -ge 1 ] || scale=1
        if [ "${differ%%.*}" -le $((200 * scale * scale)) ] 2>/dev/null; then
            pass "the window shows that picture in its middle ($differ pixels differ)"
        else
            fail "the window's middle differs from the picture in $differ pixels"
        fi
    fi

    if [ "$program" = arbelune ] && [ -f "$shot" ]; then
        check_pointer "$window" "$tag" "$px" "$py" "$pw"
    fi
    kill "$app" 2>/dev/null
    wait "$app" 2>/dev/null
    app=""
}

# Enter picks the first simulation; the start dialog then puts the mouse beside itself. The
# host's pointer must be over the drawn arrow: its black tip under the pointer, white inside
# it one picture pixel right and two down. The picture is at (PX, PY) in the window, PW
# window pixels wide for the screen's 640.
check_pointer() {
    local window=$1 tag=$2 pw=$5
    xdotool windowactivate --sync "$window" >/dev/null 2>&1
    xdotool mousemove 1 1
    xdotool key Return
    sleep 2
    # The eval below sets all four; SCREEN and WINDOW are unused but kept local to this function.
    # shellcheck disable=SC2034
    local X Y SCREEN WINDOW
    eval "$(xdotool getmouselocation --shell)"
    read -r x y _ _ < <(geometry "$window")
    import -window "$window" "$out/$tag-pointer.png"
    local hx=$((X - x)) hy=$((Y - y))
    local tip inside on_arrow
    if [ $((pw % 640)) -eq 0 ]; then
        # At a whole scale every pixel of the arrow is shown as drawn.
        local s=$((pw / 640))
        tip=$(convert "$out/$tag-pointer.png" -format "%[pixel:p{$hx,$hy}]" info:)
        inside=$(convert "$out/$tag-pointer.png" -format "%[pixel:p{$((hx + s)),$((hy + 2 * s))}]" info:)
        [ "$tip" = "srgb(0,0,0)" ] && [ "$inside" = "srgb(255,255,255)" ]
    else
        # Scaled smoothly, the arrow's pixels blend with their neighbours at their edges: the
        # tip under the pointer is dark, and the white inside shows within a pixel of its place.
        local ix=$((hx + (pw + 320) / 640)) iy=$((hy + (2 * pw + 320) / 640))
        tip=$(convert "$out/$tag-pointer.png" -colorspace Gray -format "%[fx:round(255*p{$hx,$hy})]" info:)
        inside=$(convert "$out/$tag-pointer.png" -crop "3x3+$((ix - 1))+$((iy - 1))" +repage -colorspace Gray \
            -format "%[fx:round(255*maxima)]" info:)
        [ "$tip" -lt 128 ] && [ "$inside" -gt 200 ]
    fi
    on_arrow=$?
    if [ "$hx" -ge "$3" ] && [ "$hy" -ge "$4" ] && [ "$on_arrow" -eq 0 ]; then
        pass "mouse set by the program: the host's pointer ($X,$Y) is on the drawn one"
    else
        fail "host's pointer at $X,$Y; under it $tip, inside the arrow $inside"
    fi
}

for screen in 1920x1080 1024x768; do
    start_screen "$screen"
    for program in vantor dravimor arbelune tolmeric ostrane; do
        if [ -x "$build/bin/$program" ]; then check_program "$program" "$screen"; fi
    done
    stop_all
done
echo "screenshots in $out"
if [ "$failures" -gt 0 ]; then
    echo "$failures checks failed"
    exit 1
fi
echo "every check passed"
