#!/usr/bin/env bash
# Builds the Debian package as tools/make_deb.sh builds it, in a tree of the test's own, and
# checks it: the copyright, changelog and lintian overrides are in it, the changelog names
# the package's version, and lintian finds no error or warning that the overrides do not
# explain (each with its reason) and no override that explains nothing.
#   package_test.sh SOURCE_DIR PACKAGE_BUILD_DIR
# Skipped (status 77) where lintian is not installed (./test.sh installs it).
set -u
source=$1 tree=$2
command -v lintian >/dev/null || { echo "lintian is not installed: the package is not checked"; exit 77; }

failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

deb=$("$source/tools/make_deb.sh" "$tree" 2>"$tree.log" | tail -n 1)
[ -s "$deb" ] || { cat "$tree.log" >&2; echo "FAILED: tools/make_deb.sh made no package" >&2; exit 1; }

contents=$(dpkg-deb --contents "$deb" | awk '{ print $NF }')
for file in ./usr/share/doc/kalvemont/copyright ./usr/share/doc/kalvemont/changelog.gz \
    ./usr/share/lintian/overrides/kalvemont ./usr/share/man/man1/vantor.1.gz ./usr/share/kalvemont/web/index.html \
    ./usr/share/kalvemont/web/vantor.wasm; do
    grep -qx "$file" <<<"$contents" || fail "the package holds no $file"
done

version=$(dpkg-deb --field "$deb" Version)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb --extract "$deb" "$work"
changelog_version=$(zcat "$work/usr/share/doc/kalvemont/changelog.gz" | sed -n '1s/^kalvemont (\([^)]*\)).*/\1/p')
[ "$changelog_version" = "$version" ] || fail "the changelog's version $changelog_version is not the package's $version"

# Every tag lintian knows, overridden ones shown as O:, so the report shows what is explained.
report=$(lintian --info --pedantic --show-overrides "$deb" 2>&1)
echo "$report" | grep -v "^N:"
grep -q "^[EW]: " <<<"$report" && fail "lintian reports errors or warnings the overrides do not explain"
grep -q "unused-override\|mismatched-override" <<<"$report" && fail "an override of lintian's explains nothing"

[ $failures -eq 0 ] && echo "The package $(basename "$deb") passes lintian."
exit $((failures > 0))
