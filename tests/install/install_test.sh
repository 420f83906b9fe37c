#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a user of the installed suite
# meets: the programs and their data, the desktop entries (started by their own Exec lines,
# headless, in a home folder of the test's own), the icons, the manual pages, the READMEs, the
# guides and README.DOC as DOS text.
#   install_test.sh CMAKE BUILD_DIR SOURCE_DIR PROGRAM...
set -u
cmake=$1 build=$2 source=$3
shift 3
programs=("$@")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

# A prefix that is not the configured one: the installed tree must not depend on where it
# was meant to go.
prefix=$work/prefix/usr
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || {
    cat "$work/install.log" >&2
    echo "FAILED: cmake --install" >&2
    exit 1
}
data=$prefix/share/kalvemont
apps=$prefix/share/applications

# --- files -------------------------------------------------------------------------------
[ -x "$prefix/bin/kalvemont-start" ] || fail "bin/kalvemont-start missing or not executable"
for f in ff4.def factdata.dat README.DOC; do
    [ -s "$data/$f" ] || fail "data file $f missing from share/kalvemont"
done
# The browser pages, when they are built, for the class server, which finds them there.
if [ -s "$source/build-web/web/index.html" ]; then
    for f in index.html vantor.wasm; do
        [ -s "$data/web/$f" ] || fail "the browser pages are not in share/kalvemont/web ($f missing)"
    done
    timeout -s TERM 5 "$prefix/bin/kalvemont-class" serve --listen 127.0.0.1:0 --database "sqlite:$work/class.db" \
        >"$work/serve.txt" 2>&1
    grep -qF "The suite's pages: $data/web" "$work/serve.txt" ||
        fail "the installed kalvemont-class serve does not find share/kalvemont/web: $(cat "$work/serve.txt")"
fi
# The README, the developers' notes and every guide of docs/, each as in the source tree, and
# the manual pages and README.DOC naming the installed guides.
docdir=$prefix/share/doc/kalvemont
guides=(README.md HACKING.md)
for guide in "$source"/docs/*.md; do guides+=("docs/${guide##*/}"); done
[ ${#guides[@]} -ge 6 ] || fail "docs/ holds fewer than its four guides"
for guide in "${guides[@]}"; do
    cmp -s "$source/$guide" "$docdir/$guide" || fail "$guide is not installed in share/doc/kalvemont"
done
# Every link between the installed Markdown files leads to a file installed beside them (a
# program left out of this build leaves its README out).
suite_programs=" vantor dravimor arbelune tolmeric ostrane "
while IFS= read -r page; do
    folder=$(dirname "$page")
    while IFS= read -r link; do
        [ -e "$folder/$link" ] && continue
        target=$(realpath -m "$folder/$link")
        program=$(cut -d/ -f1 <<<"${target#"$docdir"/}")
        [[ $suite_programs == *" $program "* && " ${programs[*]} " != *" $program "* ]] && continue
        fail "${page#"$docdir"/} links to $link, which is not installed"
    done < <(grep -o '\]([^)#:]*)' "$page" | sed 's/^](//; s/)$//')
done < <(find "$docdir" -name '*.md')
# The copyright in Debian's machine-readable form: the suite's own work, every file.
copyright=$docdir/copyright
{ grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" "$copyright" &&
    grep -qx "Files: \*" "$copyright" && grep -q "^Copyright: .*The Kalvemont developers$" "$copyright" &&
    grep -q "^License: " "$copyright"; } 2>/dev/null || fail "share/doc/kalvemont/copyright is missing or not DEP-5"
[ "$(zcat "$docdir/changelog.gz" 2>/dev/null | head -c 10)" = "kalvemont " ] || fail "changelog.gz is not installed"
[ -s "$prefix/share/lintian/overrides/kalvemont" ] || fail "lintian's overrides are not installed"
# The manual pages, compressed as Debian installs them; man_page NAME gives one's text.
man_page() { zcat "$prefix/share/man/man1/$1.1.gz" 2>/dev/null; }
[ -n "$(man_page kalvemont-start)" ] || fail "kalvemont-start.1.gz is not installed"
[ -n "$(man_page kalvemont-csv)" ] || fail "kalvemont-csv.1.gz is not installed"
# The host tool reads a design file dravimor wrote from the installed tree.
{ "$prefix/bin/kalvemont-csv" "$source/tests/scripts/vantor/dravimor_k3.des" "$work/k3.csv" &&
    [ "$(grep -c $'\r$' "$work/k3.csv")" -ge 9 ]; } || fail "the installed kalvemont-csv wrote no table"
[ -n "$(man_page kalvemont-class)" ] || fail "kalvemont-class.1.gz is not installed"
man_page kalvemont-class | grep -q "/share/doc/kalvemont/docs/TEACHING.md" ||
    fail "kalvemont-class.1 does not name the teaching guide"
man_page kalvemont-csv | grep -q "/share/doc/kalvemont/docs/" || fail "kalvemont-csv.1 does not name the guides"
for page in kalvemont-class kalvemont-csv kalvemont-start; do
    man_page "$page" | grep -q "@[A-Z_]*@" && fail "$page.1 holds an unfilled placeholder"
done
if command -v groff >/dev/null; then
    for page in kalvemont-class kalvemont-csv kalvemont-start; do
        warnings=$(man_page "$page" | groff -man -ww -z 2>&1)
        [ -z "$warnings" ] || fail "$page.1: $warnings"
    done
fi
# The teacher's tool tells its version from the installed tree.
"$prefix/bin/kalvemont-class" --version | grep -q "^kalvemont-class (Kalvemont) " ||
    fail "the installed kalvemont-class does not run"

# The width and height a PNG's header gives, as "W H".
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }'
}

for p in "${programs[@]}"; do
    [ -x "$prefix/bin/$p" ] || fail "bin/$p missing or not executable"
    [ -s "$prefix/share/doc/kalvemont/$p/README.md" ] || fail "$p's README is not installed"
    [ "$(png_size "$data/icons/$p-48.png" 2>/dev/null)" = "48 48" ] || fail "window icon $p-48.png missing or not 48 x 48"
    for size in 16 24 32 48 64 128 256; do
        icon=$prefix/share/icons/hicolor/${size}x${size}/apps/kalvemont-$p.png
        [ "$(png_size "$icon" 2>/dev/null)" = "$size $size" ] || fail "icon $icon missing or not $size x $size"
    done
    grep -q "<svg" "$prefix/share/icons/hicolor/scalable/apps/kalvemont-$p.svg" 2>/dev/null ||
        fail "scalable icon of $p missing"

    man=$(man_page "$p")
    if [ -n "$man" ]; then
        for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES ENVIRONMENT; do
            grep -q "^\.SH $section" <<<"$man" || fail "$p.1 has no $section section"
        done
        grep -q "PCSIM_PRINTER" <<<"$man" || fail "$p.1 lists no settings"
        grep -q "/share/doc/kalvemont/docs/SETTINGS.md" <<<"$man" || fail "$p.1 does not name the settings guide"
        grep -q "@[A-Z_]*@\|^\.so " <<<"$man" && fail "$p.1 holds an unfilled placeholder or include"
        if command -v groff >/dev/null; then
            warnings=$(groff -man -ww -z <<<"$man" 2>&1)
            [ -z "$warnings" ] || fail "$p.1 gives groff warnings: $warnings"
        fi
    else
        fail "manual page $p.1 is not installed"
    fi

    entry=$apps/kalvemont-$p.desktop
    if [ -s "$entry" ]; then
        grep -qx "Categories=Education;Math;" "$entry" || fail "$entry is not in Education with Math"
        grep -q "^Icon=kalvemont-$p$" "$entry" || fail "$entry names another icon"
        grep -q "^Exec=$prefix/bin/kalvemont-start $p$" "$entry" ||
            fail "$entry does not start $p through the installed launcher: $(grep ^Exec= "$entry")"
    else
        fail "desktop entry $entry is not installed"
    fi
done

# Every installed desktop entry passes desktop-file-validate without a word, hints included.
if command -v desktop-file-validate >/dev/null; then
    for entry in "$apps"/*.desktop; do
        report=$(desktop-file-validate "$entry" 2>&1)
        [ -z "$report" ] || fail "desktop-file-validate: $report"
    done
else
    echo "desktop-file-validate is not installed (desktop-file-utils): entries not validated"
fi

# --- README.DOC: DOS text, the source's words in code page 437 ---------------------------
doc=$data/README.DOC
if [ -s "$doc" ]; then
    lf=$(tr -cd '\n' <"$doc" | wc -c)
    crlf=$(grep -c $'\r$' "$doc")
    { [ "$lf" -gt 20 ] && [ "$lf" -eq "$crlf" ]; } || fail "README.DOC: $crlf of $lf lines end in CR LF"
    [ "$(tail -c 2 "$doc" | od -An -tx1 | tr -d ' ')" = "0d0a" ] || fail "README.DOC does not end with CR LF"
    # Each line as awk sees it still holds its CR.
    LC_ALL=C awk 'length($0) > 81 { print "README.DOC line " NR " is wider than 80 columns"; bad = 1 } END { exit bad }' \
        "$doc" || fail "README.DOC has lines wider than 80 columns"
    # The box-drawing double line under the title is byte 205 in code page 437.
    LC_ALL=C grep -q $'\xcd\xcd\xcd' "$doc" || fail "README.DOC holds no code page 437 line drawing"
    iconv -f CP437 -t UTF-8 "$doc" | tr -d '\r' | cmp -s - "$source/desktop/readme.doc.txt" ||
        fail "README.DOC read as code page 437 is not its source text"
    for guide in docs/SETTINGS.md docs/TEACHING.md; do
        grep -qF "$guide" "$doc" || fail "README.DOC does not point to $guide"
    done
else
    fail "README.DOC is not installed"
fi

# --- the desktop entries' commands, as a desktop starts them -----------------------------
# Each program in a fresh home: the working folder ~/Kalvemont is made with the guide in it,
# the program runs there (its trace, named without a folder, lands there) and it finds its
# data files in the installed tree, with PCSIM_DATA unset.
export HOME=$work/home
unset PCSIM_DATA KALVEMONT_FOLDER
mkdir -p "$HOME"
exec_line() { sed -n "s/^Exec=//p" "$1" | head -n 1; }
first_text() {
    case $1 in
        vantor) echo 'How many center points (1-10): ' ;;  # ff4.def read from the data folder
        dravimor) echo 'Dravimor' ;;
        arbelune) echo 'AIRLINE SIMULATION #1' ;;
        tolmeric) echo 'Do you want numeric output to the screen? (Y or N) ' ;;
        ostrane) echo 'OSTRANE -- Factory simulation' ;;
    esac
}
keys=$work/keys
no_keys=$work/no.keys
: >"$no_keys"
for p in "${programs[@]}"; do
    entry=$apps/kalvemont-$p.desktop
    [ -s "$entry" ] || continue
    case $p in
        vantor) printf '<wait 3000>x\n<wait 100>3<Enter>\n<wait 100>2<Enter>\n' >"$keys" ;;
        *) cp "$no_keys" "$keys" ;;
    esac
    read -r -a command <<<"$(exec_line "$entry")"
    PCSIM_VIDEO=headless PCSIM_KEYS=$keys PCSIM_TRACE=$p.trace "${command[@]}" </dev/null >"$work/$p.out" 2>&1
    status=$?
    [ $status -eq 3 ] || fail "$p from its desktop entry ended with status $status: $(cat "$work/$p.out")"
    trace=$HOME/Kalvemont/$p.trace
    grep -qF "\"$(first_text "$p")\"" "$trace" 2>/dev/null || fail "$p did not run in ~/Kalvemont as expected"
    grep -q "Cannot read the pictures\|Can't find that file" "$trace" 2>/dev/null && fail "$p did not find its data files"
done
cmp -s "$HOME/Kalvemont/README.DOC" "$doc" || fail "the launcher put no copy of README.DOC into ~/Kalvemont"

# A guide the user has (in any case of its name) is left alone; another folder may be chosen.
rm "$HOME/Kalvemont/README.DOC"
echo "my notes" >"$HOME/Kalvemont/readme.doc"
PCSIM_VIDEO=headless PCSIM_KEYS=$no_keys "$prefix/bin/kalvemont-start" tolmeric </dev/null >/dev/null 2>&1
readme_copies=$(find "$HOME/Kalvemont" -mindepth 1 -maxdepth 1 -iname readme.doc | wc -l)
{ [ "$readme_copies" = 1 ] && [ "$(cat "$HOME/Kalvemont/readme.doc")" = "my notes" ]; } ||
    fail "the launcher replaced the user's own readme.doc"
KALVEMONT_FOLDER="$work/other place" PCSIM_VIDEO=headless PCSIM_KEYS=$no_keys PCSIM_TRACE=t.trace \
    "$prefix/bin/kalvemont-start" ostrane </dev/null >/dev/null 2>&1
{ [ -s "$work/other place/t.trace" ] && [ -s "$work/other place/README.DOC" ]; } || fail "KALVEMONT_FOLDER was not used"

# dravimor's second action starts run mode; an unknown program is refused.
grep -q "^Exec=$prefix/bin/kalvemont-start dravimor --run$" "$apps/kalvemont-dravimor.desktop" 2>/dev/null ||
    { [[ " ${programs[*]} " != *" dravimor "* ]] || fail "dravimor has no run-mode action"; }
"$prefix/bin/kalvemont-start" ../bin/sh -c true >/dev/null 2>&1
[ $? -eq 2 ] || fail "the launcher started something that is not a program of the suite"

[ $failures -eq 0 ] && echo "The installed tree is complete."
exit $((failures > 0))
