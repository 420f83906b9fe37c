#!/usr/bin/env bash
# Builds the suite and starts one program: ./run.sh vantor (further arguments go to the
# program, e.g. ./run.sh dravimor --run). The program runs in the current folder, so its
# files are saved where you are.
set -u
KALVEMONT_ROOT=$(cd "$(dirname "$0")" && pwd)
. "$KALVEMONT_ROOT/tools/ensure_packages.sh"

programs="vantor dravimor arbelune tolmeric ostrane"
if [ $# -lt 1 ] || ! echo " $programs " | grep -q " $1 "; then
    echo "usage: $0 PROGRAM [ARGUMENTS]   (PROGRAM: ${programs// /, })" >&2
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
