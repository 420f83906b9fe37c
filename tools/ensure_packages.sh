# Sourced by run.sh and test.sh: installs the Debian packages the build needs when they are
# missing, as root or through sudo, or stops with the command to run.
ensure_packages() {
    local needed=(cmake g++ make pkg-config libsdl2-dev libpng-dev libgtest-dev libboost-dev libcairo2-dev fonts-dejavu-core poppler-utils python3)
    # The browser build and its tests, without what these merely recommend: Emscripten,
    # the acorn module its optimizer needs, and Chromium.
    local web=(emscripten node-acorn chromium)
    local missing=() missing_web=()
    local p
    for p in "${needed[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    for p in "${web[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing_web+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && [ ${#missing_web[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]} ${missing_web[*]}"
    local install="apt-get update"
    [ ${#missing[@]} -eq 0 ] || install+=" && DEBIAN_FRONTEND=noninteractive apt-get install -y ${missing[*]}"
    [ ${#missing_web[@]} -eq 0 ] ||
        install+=" && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends ${missing_web[*]}"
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
