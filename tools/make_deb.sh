#!/usr/bin/env bash
# Builds the suite's Debian package: a Release build without sanitizers in build-deb/,
# configured for /usr, packaged by cpack. Prints the .deb's path. Install it with
# `apt install ./build-deb/kalvemont_*.deb`, remove it with `apt remove kalvemont`.
set -u
KALVEMONT_ROOT=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=SCRIPTDIR/ensure_packages.sh
. "$KALVEMONT_ROOT/tools/ensure_packages.sh"

# dpkg-shlibdeps (dpkg-dev) declares the libraries; cpack finds the executables with file.
ensure_packages dpkg-dev file
build_tree "$KALVEMONT_ROOT/build-deb" -DCMAKE_BUILD_TYPE=Release -DKALVEMONT_SANITIZE=OFF \
    -DKALVEMONT_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr
cd "$KALVEMONT_ROOT/build-deb" || exit 1
cpack -G DEB >cpack.log 2>&1 || { cat cpack.log >&2; exit 1; }
ls "$KALVEMONT_ROOT"/build-deb/kalvemont_*.deb
