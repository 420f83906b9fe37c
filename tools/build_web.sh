#!/usr/bin/env bash
# Builds the browser version of the suite with Emscripten into build-web/web/ (or the folder
# given as $1): index.html, one page per program with its .js and .wasm, the page's own
# JavaScript and the data files. Put that folder on any static web server.
set -u
KALVEMONT_ROOT=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$KALVEMONT_ROOT/build-web}

if ! command -v emcmake >/dev/null 2>&1; then
    echo "Emscripten is missing: apt-get install emscripten node-acorn" >&2
    exit 1
fi
# Emscripten's optimizer needs the acorn module, which Debian keeps with its Node modules;
# a Node installed elsewhere does not look there by itself.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
# The build runs a program of its own (the picture builder) under Node, whose newer
# versions need this switch for Emscripten's output.
node=$(command -v node || command -v nodejs)
emcmake cmake -S "$KALVEMONT_ROOT" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=$node;--no-experimental-fetch" >/dev/null || exit 1
cmake --build "$build" -j "${KALVEMONT_JOBS:-$(nproc)}" || exit 1
echo "The pages are in $build/web"
