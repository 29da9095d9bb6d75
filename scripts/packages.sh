# Installs Debian packages when any is missing: with sudo unless we are root, refreshing the
# package lists first. Sourced by the other scripts.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
            || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    as_root apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
        "${missing[@]}"
}

# Wine runs the 32-bit program, so the machine must take i386 packages.
enable_i386() {
    dpkg --print-foreign-architectures | grep -qx i386 || as_root dpkg --add-architecture i386
}

# The Linux program carries an X11 and a Wayland backend; libdecor draws its decorations through
# its cairo plugin, which it only recommends. The X client libraries come as the system's shared
# ones; a build with PROJECT1_STATIC_X11 links them from their archives, the ones the others need
# among them (xcb's render, xcb, Xau, Xdmcp). The AT-SPI bridge speaks D-Bus with libsystemd's
# sd-bus and takes AT-SPI's numbers from libatspi's constants header.
BUILD_PACKAGES=(g++ cmake make pkg-config libx11-dev libx11-xcb-dev libxft-dev libxrender-dev
    libxfixes-dev libxcursor-dev libxcb1-dev libxcb-randr0-dev libxcb-xfixes0-dev
    libxcb-render0-dev libxau-dev libxdmcp-dev libpng-dev libfontconfig-dev fonts-dejavu-core
    libwayland-dev libwayland-bin wayland-protocols libpixman-1-dev libfreetype-dev
    libdecor-0-dev libdecor-0-plugin-1-cairo libsystemd-dev libatspi2.0-dev)
# GNOME's compositor and sway run the program on their Xwayland for the tests of Wayland desktops;
# mutter's touchscreen input is placed on a screen cast, which takes PipeWire. KDE's KWin is the
# third family, its fake input device described in plasma-wayland-protocols. AT-SPI's bus launcher
# and registry, with pyatspi for the system's Python, read the program as a screen reader does.
TEST_PACKAGES=(googletest libgtest-dev libxtst-dev libxau-dev libxrandr-dev xvfb xauth openbox
    x11-apps valgrind mutter sway xwayland dbus-daemon libsystemd-dev libwayland-dev grim
    nlohmann-json3-dev pipewire kwin-wayland plasma-wayland-protocols at-spi2-core
    python3-pyatspi)
WINDOWS_BUILD_PACKAGES=(cmake make g++-mingw-w64-i686 binutils-mingw-w64-i686)
# Wine only recommends the i386 X libraries; without XInput2 it silently never confines the
# pointer.
WINDOWS_TEST_PACKAGES=(googletest icoutils wine wine32:i386 libxi6:i386 libxrandr2:i386
    libxrender1:i386 libxcursor1:i386 libxfixes3:i386 libxinerama1:i386 libxcomposite1:i386)
# Making the packages (dpkg-dev computes the Debian package's dependencies and gives Debian's
# build flags, NSIS makes the Windows installer) and checking them as users' systems would
# (python3 leaves a compositor's socket that nobody listens on).
PACKAGE_PACKAGES=(dpkg-dev nsis lintian desktop-file-utils appstream libxml2-utils file binutils
    icoutils x11-utils xvfb python3)
# Each program the bench measures runs on a session bus of its own, ours a second time with
# AT-SPI's bus launcher and registry on it.
BENCH_PACKAGES=(libxtst-dev libxdamage-dev libxres-dev xvfb x11-apps valgrind sway libwayland-dev
    wayland-protocols libgtk-3-dev qtbase5-dev qtwayland5 libfltk1.3-dev libsdl2-dev
    libsdl2-ttf-dev adwaita-icon-theme dbus-daemon at-spi2-core)
# libFuzzer comes with clang's runtime libraries, which clang only recommends.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
