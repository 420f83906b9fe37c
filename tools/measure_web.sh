#!/usr/bin/env bash
# Benchmarks of the browser pages (tools/measure_web.py): sizes, page load to the title
# screen, idle processor time, key script replay against the native headless run. Builds
# the pages (build-web) and the native programs (build, as run.sh does) first.
set -u
KALVEMONT_ROOT=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=SCRIPTDIR/ensure_packages.sh
. "$KALVEMONT_ROOT/tools/ensure_packages.sh"
# shellcheck disable=SC2119 # the build packages alone: the script's arguments are no package names
ensure_packages
"$KALVEMONT_ROOT/tools/build_web.sh" >/dev/null || exit 1
build_tree "$KALVEMONT_ROOT/build" -DCMAKE_BUILD_TYPE=Release -DKALVEMONT_TESTS=OFF >/dev/null
exec python3 "$KALVEMONT_ROOT/tools/measure_web.py" "$KALVEMONT_ROOT/build-web/web" "$KALVEMONT_ROOT/build/bin" \
    "$KALVEMONT_ROOT/tests/scripts"
