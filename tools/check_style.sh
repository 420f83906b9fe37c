#!/usr/bin/env bash
# Checks the tree's style, as a test and by hand:
#   tools/check_style.sh format [CLANG_FORMAT]   every C++ source and header is as .clang-format
#                                                 lays it out (Debian's clang-format 14)
#   tools/check_style.sh shell [SHELLCHECK]      every shell script is clean under shellcheck
# The files are the ones git tracks; outside a git checkout (an unpacked source tarball), the
# ones under the tree's root, build folders left out. A missing tool fails the check: the
# tests must not pass for want of it (./test.sh installs both).
set -u
root=$(cd "$(dirname "$0")/.." && pwd -P)
mode=${1:-}
tool=${2:-}

# The tree's files whose paths (from the root) match one of the extended regular expressions.
tree_files() {
    local pattern
    pattern=$(IFS='|'; echo "$*")
    if [ "$(git -C "$root" rev-parse --show-toplevel 2>/dev/null)" = "$root" ]; then
        git -C "$root" ls-files
    else
        (cd "$root" && find . \( -name .git -o -path './build*' \) -prune -o -type f -print | sed 's|^\./||')
    fi | grep -E "$pattern" | while IFS= read -r f; do
        # A tracked file deleted in the work tree is no longer part of it.
        [ -f "$root/$f" ] && echo "$f"
    done
}

# The tool named on the command line or found on the PATH, or the reason it is missing.
find_tool() {
    local given=$1 install=$2
    shift 2
    if [ -n "$given" ] && [ "${given%-NOTFOUND}" = "$given" ]; then
        echo "$given"
        return 0
    fi
    local name
    for name in "$@"; do
        command -v "$name" && return 0
    done
    echo "FAILED: $1 is missing, so the style is not checked. Install it: apt-get install $install" >&2
    return 1
}

check_format() {
    local clang_format version
    clang_format=$(find_tool "$tool" clang-format clang-format-14 clang-format) || return 1
    # Another version lays some constructs out otherwise: the tree is formatted by version 14.
    version=$("$clang_format" --version)
    case $version in
        *" version 14."*) ;;
        *) echo "FAILED: $clang_format is not clang-format 14 ($version)" >&2; return 1 ;;
    esac
    local files=() f
    while IFS= read -r f; do files+=("$f"); done < <(tree_files '\.cpp$' '\.h$')
    [ ${#files[@]} -gt 0 ] || { echo "FAILED: no C++ files found under $root" >&2; return 1; }
    # One run over all files; each place to change is reported as FILE:LINE:COLUMN: error: ...
    local report status unformatted=()
    report=$(cd "$root" && "$clang_format" --dry-run -Werror "${files[@]}" 2>&1)
    status=$?
    while IFS= read -r f; do unformatted+=("$f"); done < <(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*/\1/p' <<<"$report" | sort -u)
    if [ $status -ne 0 ] && [ ${#unformatted[@]} -eq 0 ]; then
        echo "FAILED: $clang_format did not run: $report" >&2
        return 1
    fi
    if [ ${#unformatted[@]} -gt 0 ]; then
        echo "FAILED: ${#unformatted[@]} of ${#files[@]} C++ files are not formatted as .clang-format says:" >&2
        printf '  %s\n' "${unformatted[@]}" >&2
        echo "See what differs: $clang_format --dry-run FILE; fix it: $clang_format -i FILE" >&2
        return 1
    fi
    echo "All ${#files[@]} C++ files are formatted as .clang-format says."
}

check_shell() {
    local shellcheck
    shellcheck=$(find_tool "$tool" shellcheck shellcheck) || return 1
    local files=() f
    while IFS= read -r f; do files+=("$f"); done < <(tree_files '\.sh$' '^\.ci/run$')
    [ ${#files[@]} -gt 0 ] || { echo "FAILED: no shell scripts found under $root" >&2; return 1; }
    # From the root, so each script's "shellcheck source=" line and .shellcheckrc are found.
    if ! (cd "$root" && "$shellcheck" "${files[@]}") >&2; then
        echo "FAILED: shellcheck finds the faults above in the shell scripts" >&2
        return 1
    fi
    echo "All ${#files[@]} shell scripts are clean under shellcheck."
}

case $mode in
    format) check_format ;;
    shell) check_shell ;;
    *) echo "usage: $0 format|shell [TOOL]" >&2; exit 2 ;;
esac
