#!/usr/bin/env bash
# Runs the test suite of two build trees with every headless run's outputs kept
# (KALVEMONT_CAPTURE_DIR) and reports any output that differs between them: a change meant
# to keep behaviour is checked screen for screen, trace for trace and file for file.
# Usage: tools/compare_outputs.sh BEFORE_BUILD_DIR AFTER_BUILD_DIR [ctest arguments]
set -u
if [ $# -lt 2 ]; then
    echo "usage: $0 BEFORE_BUILD_DIR AFTER_BUILD_DIR [ctest arguments]" >&2
    exit 2
fi
before_build=$1
after_build=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

capture() {
    mkdir -p "$work/$2"
    (cd "$1" && KALVEMONT_CAPTURE_DIR="$work/$2" ctest -j "$(nproc)" "$@" >"$work/$2.log" 2>&1) ||
        echo "note: some tests failed in $1 (see the outputs below)"
}

# Print jobs are named by process number; their contents are compared, not their names.
digest() {
    (cd "$work/$1" && find . -type f | sed 's|/job-[0-9]*\.txt$|/job-N.txt|' | sort | uniq -c >"$work/$1.names")
    (cd "$work/$1" && find . -type f -exec sha256sum {} + | sed 's|/job-[0-9]*\.txt$|/job-N.txt|' | sort >"$work/$1.sums")
}

capture "$before_build" before "$@"
capture "$after_build" after "$@"
digest before
digest after
files=$(wc -l <"$work/after.sums")
if diff "$work/before.sums" "$work/after.sums" >"$work/diff"; then
    echo "identical: $files outputs"
    exit 0
fi
echo "differences (< before, > after):"
cat "$work/diff"
exit 1
