# shellcheck shell=bash
# Sourced by run.sh and test.sh: installs the Debian packages the build needs when they are
# missing, as root or through sudo, or stops with the command to run.
#
# The packages every build needs: the tool chain, SDL2 for the window, libpng for
# screenshots, GoogleTest, Boost (Boost.Math), cairo for PDF printouts and the DejaVu font
# they embed; and for the class server (kalvemont-class serve) cpp-httplib (HTTP and, with
# OpenSSL, HTTPS), libsodium (password hashes, tokens), nlohmann-json (request bodies),
# libqrencode (the sheet's QR codes), SQLite and libpq (the class database, on a file or on
# PostgreSQL).
kalvemont_build_packages=(cmake g++ make pkg-config libsdl2-dev libpng-dev libgtest-dev libboost-dev
    libcairo2-dev fonts-dejavu-core libcpp-httplib-dev libssl-dev libsodium-dev nlohmann-json3-dev
    libqrencode-dev libsqlite3-dev libpq-dev)
# The browser build (run.sh --web): Emscripten and the acorn module its optimizer needs.
kalvemont_web_packages=(emscripten node-acorn)
# What the tests use besides: poppler's pdftotext and pdftoppm read the PDF printouts back,
# python3's csv module reads kalvemont-csv's output, R and statsmodels run its regression
# scripts, numpy and scipy check the class tool's Cpk, desktop-file-validate checks the
# installed desktop entries, Xvfb gives the window tests a display and xdotool resizes a
# window and types in it, the browser build and Chromium run the browser tests, clang-format
# and the shell script checker check the style, dpkg-dev, file and lintian build the Debian
# package and check it, openssl makes the class server's test certificate, and PostgreSQL
# runs the class server's tests on a throwaway cluster (tools/test_postgresql.sh).
# shellcheck disable=SC2034 # used by test.sh, which sources this file
kalvemont_test_packages=(poppler-utils python3 r-base-core python3-statsmodels python3-numpy python3-scipy
    desktop-file-utils xvfb xdotool "${kalvemont_web_packages[@]}" chromium clang-format shellcheck dpkg-dev file
    lintian openssl postgresql)

# ensure_packages [PACKAGE...]: the build packages and the ones named. Only what is missing
# is installed, without the packages it merely recommends, and nothing installed already is
# upgraded (apt-get install upgrades only what a missing package needs a newer version of).
ensure_packages() {
    local needed=("${kalvemont_build_packages[@]}" "$@")
    local missing=()
    local p
    for p in "${needed[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing the missing Debian packages: ${missing[*]}"
    local install="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends ${missing[*]}"
    if [ "$(id -u)" -eq 0 ]; then
        sh -c "$install" || { echo "Package installation failed." >&2; exit 1; }
    elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
        sudo sh -c "$install" || { echo "Package installation failed." >&2; exit 1; }
    else
        echo "These packages are missing. Run this as root, then try again:" >&2
        echo "  sudo sh -c '$install'" >&2
        exit 1
    fi
}

# Configures and builds the tree in $1 with the further CMake arguments that follow.
build_tree() {
    local dir=$1
    shift
    cmake -S "$KALVEMONT_ROOT" -B "$dir" "$@" >/dev/null || exit 1
    cmake --build "$dir" -j "$(nproc)" || exit 1
}
