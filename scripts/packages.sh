# Installs Debian packages when any is missing: with sudo unless we are root, refreshing the
# package lists first. Sourced by the other scripts.
install_packages() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
            || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends \
        "${missing[@]}"
}

BUILD_PACKAGES=(g++ cmake make pkg-config libx11-dev libxft-dev libxrender-dev libxfixes-dev
    libxcursor-dev libxrandr-dev libpng-dev fonts-dejavu-core)
TEST_PACKAGES=(googletest libgtest-dev libxtst-dev xvfb xauth openbox x11-apps)
