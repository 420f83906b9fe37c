# shellcheck shell=bash
# Sourced by the window tests: an X display of the test's own (Xvfb) for the programs'
# windows, and the environment they start in there.
#   start_x_display WORK   starts Xvfb (its pid in $xvfb, for the caller's clean-up), sets
#                          DISPLAY, drops the settings that would keep a program from its
#                          window or change its size, and has LeakSanitizer pass over what
#                          the system's libraries keep. Ends the test when Xvfb does not start.

start_x_display() {
    local work=$1
    # Xvfb picks a free display number and writes it to the file.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    # shellcheck disable=SC2034 # the caller's clean-up stops it
    xvfb=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || { echo "FAILED: Xvfb did not start" >&2; exit 1; }
    DISPLAY=":$(cat "$work/display")"
    export DISPLAY
    unset WAYLAND_DISPLAY SDL_VIDEODRIVER PCSIM_VIDEO PCSIM_KEYS PCSIM_SCREENSHOT PCSIM_SCREENSHOT_SCALE PCSIM_SCALE \
        PCSIM_ASPECT PCSIM_SMOOTH
    LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0:suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/system_leaks.supp
    export LSAN_OPTIONS
}
