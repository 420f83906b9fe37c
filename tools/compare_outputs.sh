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
capture "$before_build" again "$@"
capture "$after_build" after "$@"
digest before
digest again
digest after
files=$(wc -l <"$work/after.sums")
# Outputs that differ between two runs of the same build depend on timing: they are named,
# not held against the change. A printer command that fails while it is written to ends the
# job at a moment the pipe decides, so the tests of failing commands are always among them.
{
    diff "$work/before.sums" "$work/again.sums" | sed -n 's|^[<>] [0-9a-f]*  \./\([^/]*\)/.*$|\1|p'
    sed -E -n 's@^[0-9a-f]*  \./(VantorPrintJobs\.[^/]*(Fail|Error)[^/]*)/.*$@\1@p' "$work/before.sums"
} | sort -u >"$work/unstable"
if [ -s "$work/unstable" ]; then
    echo "varying from run to run in the same build, not compared:"
    sed 's/^/  /' "$work/unstable"
fi
filter() { if [ -s "$work/unstable" ]; then grep -v -F -f <(sed 's|^\(.*\)$|./\1/|' "$work/unstable") "$1"; else cat "$1"; fi; }
if diff <(filter "$work/before.sums") <(filter "$work/after.sums") >"$work/diff"; then
    echo "identical: $files outputs"
    exit 0
fi
echo "differences (< before, > after):"
cat "$work/diff"
exit 1
