#!/usr/bin/env bash
# Builds the suite and starts one program: ./run.sh vantor (further arguments go to the
# program, e.g. ./run.sh dravimor --run). The program runs in the current folder, so its
# files are saved where you are. ./run.sh --web [PORT] builds the browser pages instead
# and serves them on localhost; ./run.sh --class builds the pages and the class server and
# starts it (kalvemont-class serve, on 127.0.0.1:8080 unless --listen says otherwise).
set -u
KALVEMONT_ROOT=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/tools/ensure_packages.sh
. "$KALVEMONT_ROOT/tools/ensure_packages.sh"

if [ "${1:-}" = "--web" ]; then
    port=${2:-8000}
    ensure_packages "${kalvemont_web_packages[@]}" python3
    "$KALVEMONT_ROOT/tools/build_web.sh" || exit 1
    echo "Serving the suite at http://localhost:$port/ (Ctrl+C stops it)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$KALVEMONT_ROOT/build-web/web"
fi

if [ "${1:-}" = "--class" ]; then
    shift
    ensure_packages "${kalvemont_web_packages[@]}"
    "$KALVEMONT_ROOT/tools/build_web.sh" || exit 1
    ensure_packages
    build_tree "$KALVEMONT_ROOT/build" -DCMAKE_BUILD_TYPE=Release -DKALVEMONT_TESTS=OFF
    # The server prints its address (and, the first time, the teacher's set-up address); its
    # database and key stay in the current folder. Further arguments go to serve.
    exec "$KALVEMONT_ROOT/build/bin/kalvemont-class" serve --web "$KALVEMONT_ROOT/build-web/web" "$@"
fi

programs="vantor dravimor arbelune tolmeric ostrane"
if [ $# -lt 1 ] || ! echo " $programs " | grep -q " $1 "; then
    echo "usage: $0 PROGRAM [ARGUMENTS]   (PROGRAM: ${programs// /, })" >&2
    echo "       $0 --web [PORT]          (the suite in the browser, at http://localhost:PORT/)" >&2
    echo "       $0 --class [OPTIONS]     (the class server: kalvemont-class serve, with the browser pages)" >&2
    exit 2
fi
program=$1
shift

ensure_packages
build_tree "$KALVEMONT_ROOT/build" -DCMAKE_BUILD_TYPE=Release -DKALVEMONT_TESTS=OFF
if [ ! -x "$KALVEMONT_ROOT/build/bin/$program" ]; then
    echo "$program is not built yet in this version of the suite." >&2
    exit 1
fi
exec "$KALVEMONT_ROOT/build/bin/$program" "$@"
