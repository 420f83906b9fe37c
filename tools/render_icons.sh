#!/usr/bin/env bash
# Renders the programs' icons (desktop/icons/*.svg, drawn by hand) as the PNGs the install
# puts into the hicolor theme and the data folder: desktop/icons/png/PROGRAM-SIZE.png at
# every size below. The PNGs are committed, so the build needs no SVG renderer; run this
# after changing an SVG and commit the result. Needs rsvg-convert (Debian's librsvg2-bin).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
sizes="16 24 32 48 64 128 256"
command -v rsvg-convert >/dev/null || {
    echo "rsvg-convert is missing: apt-get install librsvg2-bin" >&2
    exit 1
}
mkdir -p "$root/desktop/icons/png"
svgs=("$root"/desktop/icons/*.svg)
for svg in "${svgs[@]}"; do
    program=$(basename "$svg" .svg)
    for size in $sizes; do
        rsvg-convert -w "$size" -h "$size" "$svg" -o "$root/desktop/icons/png/$program-$size.png"
    done
done
echo "Rendered ${#svgs[@]} icons at sizes $sizes."
