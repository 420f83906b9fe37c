#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -u
KALVEMONT_ROOT=$(cd "$(dirname "$0")" && pwd)
. "$KALVEMONT_ROOT/tools/ensure_packages.sh"

ensure_packages
build_tree "$KALVEMONT_ROOT/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVEMONT_SANITIZE=ON -DKALVEMONT_TESTS=ON
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$KALVEMONT_ROOT/build-test" && ctest --output-on-failure -j "$(nproc)" --timeout 600 "$@"
