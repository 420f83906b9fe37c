#!/usr/bin/env bash
# A fuzzing campaign: builds the libFuzzer targets of tests/fuzz with clang (in build-fuzz)
# and runs every target for SECONDS (default 60), several at once, then says what each ran
# and found.
#
#   tools/fuzz.sh [SECONDS] [TARGET...]     e.g. tools/fuzz.sh 600, tools/fuzz.sh 30 design_file
#
# FUZZ_JOBS sets how many targets run at once (default: one less than the processors).
# Each target starts from its corpus in tests/fuzz/corpus/TARGET and keeps what it learns in
# build-fuzz/corpus/TARGET, so a later campaign goes on from there. What it finds (crash-*,
# leak-*, timeout-*, oom-* inputs) lands in build-fuzz/findings/TARGET; its log in
# build-fuzz/logs/TARGET.log. Replay a finding with the target: build-fuzz/bin/fuzz_TARGET FILE.
# The exit status is 1 when anything was found.
set -u
KALVEMONT_ROOT=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=SCRIPTDIR/ensure_packages.sh
. "$KALVEMONT_ROOT/tools/ensure_packages.sh"

seconds=${1:-60}
shift $(( $# > 0 ? 1 : 0 ))
case $seconds in '' | *[!0-9]*) echo "usage: tools/fuzz.sh [SECONDS] [TARGET...]" >&2; exit 2 ;; esac

if ! command -v clang++ >/dev/null 2>&1 || ! command -v clang >/dev/null 2>&1; then
    echo "Fuzzing skipped: it needs clang (libFuzzer comes with it). On Debian: apt-get install clang"
    exit 0
fi

# shellcheck disable=SC2119 # the build packages alone: the script's arguments are no package names
ensure_packages
build="$KALVEMONT_ROOT/build-fuzz"
build_tree "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DKALVEMONT_FUZZ=ON -DKALVEMONT_TESTS=OFF -DKALVEMONT_WINDOW=OFF

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for exe in "$build"/bin/fuzz_*; do targets+=("${exe##*/fuzz_}"); done
fi

# What each kind of input may be at most, in bytes.
max_len() {
    case $1 in
        program_* | key_script | definition | data_import) echo 4096 ;;
        design_file) echo 8192 ;;
        simulation_file) echo 2048 ;;
        pictures) echo 12000 ;;
        real48) echo 16 ;;
        dos_names) echo 600 ;;
        *) echo 4096 ;;
    esac
}

dictionary() {
    case $1 in
        program_* | key_script) echo "-dict=$KALVEMONT_ROOT/tests/fuzz/key_script.dict" ;;
    esac
}

run_target() {
    local t=$1 dict
    dict=$(dictionary "$t")
    mkdir -p "$build/corpus/$t" "$build/logs"
    rm -rf "$build/findings/$t" && mkdir -p "$build/findings/$t"
    # Each campaign runs from its findings folder, so nothing a target writes lands elsewhere.
    (cd "$build/findings/$t" &&
        ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
        "$build/bin/fuzz_$t" -max_total_time="$seconds" -max_len="$(max_len "$t")" ${dict:+"$dict"} \
            -timeout=25 -rss_limit_mb=2560 -print_final_stats=1 -artifact_prefix="$build/findings/$t/" \
            "$build/corpus/$t" "$KALVEMONT_ROOT/tests/fuzz/corpus/$t") >"$build/logs/$t.log" 2>&1
}

jobs_at_once=${FUZZ_JOBS:-$(( $(nproc) - 1 ))}
[ "$jobs_at_once" -ge 1 ] || jobs_at_once=1
echo "Fuzzing ${#targets[@]} targets for $seconds s each, $jobs_at_once at once..."
for t in "${targets[@]}"; do
    if [ ! -x "$build/bin/fuzz_$t" ]; then
        echo "no fuzz target $t" >&2
        exit 2
    fi
    while [ "$(jobs -rp | wc -l)" -ge "$jobs_at_once" ]; do wait -n; done
    run_target "$t" &
done
wait

# The numbers libFuzzer reports at the end: executions, their rate, and the coverage (cov:
# code edges, ft: features) of its last status line.
found_any=0
printf '%-18s %12s %8s %7s %8s %7s  %s\n' target executions exec/s cov ft corpus findings
for t in "${targets[@]}"; do
    log="$build/logs/$t.log"
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    status=$(grep -a '^#[0-9]' "$log" | tail -1)
    cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$status")
    ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$status")
    corpus=$(find "$build/corpus/$t" -type f | wc -l)
    findings=$(find "$build/findings/$t" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) -printf '%f ')
    [ -n "$findings" ] && found_any=1
    printf '%-18s %12s %8s %7s %8s %7s  %s\n' "$t" "${execs:-?}" "${rate:-?}" "${cov:-?}" "${ft:-?}" "$corpus" "${findings:-none}"
done
if [ "$found_any" -eq 1 ]; then
    echo "Findings are in $build/findings (logs in $build/logs). Add each to its corpus with its fix."
    exit 1
fi
echo "Nothing found."
