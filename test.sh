#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -u
KALVEMONT_ROOT=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/tools/ensure_packages.sh
. "$KALVEMONT_ROOT/tools/ensure_packages.sh"

ensure_packages "${kalvemont_test_packages[@]}"
build_tree "$KALVEMONT_ROOT/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVEMONT_SANITIZE=ON -DKALVEMONT_TESTS=ON

# LeakSanitizer looks for leaks at the end of each test by stopping the process's threads
# with ptrace. Where it cannot (the tests run under a tracer such as strace or gdb, or a
# sandbox forbids ptrace) it stops with "LeakSanitizer has encountered a fatal error" and
# fails every test that passed. So a short sanitized test is run first: leak checking
# stays on wherever it works and is switched off, saying why, where it cannot.
if [ -z "${ASAN_OPTIONS:-}" ]; then
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
    probe="$KALVEMONT_ROOT/build-test/bin/formats_tests"
    if [ -x "$probe" ] && ASAN_OPTIONS=$ASAN_OPTIONS "$probe" --gtest_filter=FormatsReal48.EncodesTheDocumentedExamples 2>&1 |
        grep -q "LeakSanitizer has encountered a fatal error"; then
        echo "LeakSanitizer cannot run here (no ptrace for it); leak checks are off for this run."
        ASAN_OPTIONS=detect_leaks=0:abort_on_error=0
    fi
fi
export ASAN_OPTIONS
# ctest's fixture stops the class server tests' PostgreSQL cluster at the end, also when a
# test failed; this stops it too when ctest itself is interrupted.
trap '"$KALVEMONT_ROOT/tools/test_postgresql.sh" stop "$KALVEMONT_ROOT/build-test/postgresql-test.state" >/dev/null' EXIT
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$KALVEMONT_ROOT/build-test" && ctest --output-on-failure -j "$(nproc)" --timeout 600 "$@"
