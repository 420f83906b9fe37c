#!/usr/bin/env bash
# Builds the suite's Debian package: a Release build without sanitizers, configured for /usr,
# compiled with Debian's hardening flags and packaged by cpack. Prints the .deb's path.
#   tools/make_deb.sh [BUILD_DIR]     (build-deb/ when not given)
# Install it with `apt install ./build-deb/kalvemont_*.deb`, remove it with
# `apt remove kalvemont`. The browser pages are built first (tools/build_web.sh, Emscripten).
set -u
KALVEMONT_ROOT=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=SCRIPTDIR/ensure_packages.sh
. "$KALVEMONT_ROOT/tools/ensure_packages.sh"
build=$(realpath -m "${1:-$KALVEMONT_ROOT/build-deb}")

# dpkg-shlibdeps (dpkg-dev) declares the libraries; cpack finds the executables with file.
ensure_packages dpkg-dev file
# The flags Debian builds its own packages with, every hardening option on: fortified
# functions, stack protection, relocations read-only and bound at start.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cflags="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
build_tree "$build" -DCMAKE_BUILD_TYPE=Release -DKALVEMONT_SANITIZE=OFF \
    -DKALVEMONT_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr \
    "-DCMAKE_C_FLAGS=$cflags" "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" \
    "-DCMAKE_SHARED_LINKER_FLAGS=$ldflags" "-DCMAKE_MODULE_LINKER_FLAGS=$ldflags"
# The browser pages, which the package carries in share/kalvemont/web for the class server.
"$KALVEMONT_ROOT/tools/build_web.sh" >"$build/web.log" 2>&1 || { cat "$build/web.log" >&2; exit 1; }
cd "$build" || exit 1
rm -f kalvemont_*.deb
cpack -G DEB >cpack.log 2>&1 || { cat cpack.log >&2; exit 1; }
ls "$build"/kalvemont_*.deb
