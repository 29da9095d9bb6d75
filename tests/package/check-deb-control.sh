#!/usr/bin/env bash
# The Debian package's control fields: its name, the version CMake holds, the architecture, and
# dependencies computed from the program itself. Depends must be what dpkg-shlibdeps computes for
# the packaged program, its Wayland backend and its AT-SPI bridge here, and name the package of
# every shared library any of them needs.
# Run as: check-deb-control.sh DEB VERSION
. "$(dirname "$0")/lib.sh"
deb=$(package_file "$1")
version=$2

field() { dpkg-deb -f "$deb" "$1"; }
expect_equal "Package" "$(field Package)" project1
expect_equal "Version" "$(field Version)" "$version"
expect_equal "Architecture" "$(field Architecture)" amd64
# libdecor draws the frame through its cairo plugin only where the compositor draws none.
expect_equal "Recommends" "$(field Recommends)" libdecor-0-plugin-1-cairo
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
depends=$(field Depends)

dpkg-deb -x "$deb" "$scratch/root"
program="$scratch/root/usr/bin/project1"
module="$scratch/root/usr/lib/x86_64-linux-gnu/project1/formkit-wayland.so"
bridge="$scratch/root/usr/lib/x86_64-linux-gnu/project1/formkit-atspi.so"
mkdir -p "$scratch/debian"
printf 'Source: project1\n\nPackage: project1\nArchitecture: any\n' >"$scratch/debian/control"
computed=$(cd "$scratch" && dpkg-shlibdeps -O root/usr/bin/project1 \
    root/usr/lib/x86_64-linux-gnu/project1/formkit-wayland.so \
    root/usr/lib/x86_64-linux-gnu/project1/formkit-atspi.so 2>/dev/null)
expect_equal "Depends, against dpkg-shlibdeps" "shlibs:Depends=$depends" "$computed"

# dpkg knows a library by the path its package put it at, which may be a merged /usr's link.
owner() {
    local path=$1
    local found
    found=$(dpkg -S "$path" 2>/dev/null || dpkg -S "$(realpath "$path")")
    cut -d: -f1 <<<"${found%%$'\n'*}"
}
needed=$(objdump -p "$program" "$module" "$bridge" | awk '$1 == "NEEDED" { print $2 }' | sort -u)
grep -qx 'libfontconfig.so.1' <<<"$needed" || fail "the program does not need fontconfig: $needed"
objdump -p "$module" | grep -q 'NEEDED *libwayland-client' ||
    fail "the Wayland backend does not need libwayland-client"
objdump -p "$bridge" | grep -q 'NEEDED *libsystemd' || fail "the AT-SPI bridge does not need libsystemd"
libraries=$(ldconfig -p)
for library in $needed; do
    path=$(awk -v name="$library" '$1 == name && /x86-64/ { print $NF; exit }' <<<"$libraries")
    [ -n "$path" ] || fail "$library is not installed"
    package=$(owner "$path")
    [ -n "$package" ] || fail "no package holds $path"
    grep -Eq "(^|, )$package( \(|,|$)" <<<"$depends" || fail "$library's $package is not in Depends"
done
echo "ok: project1 $version amd64; Depends as dpkg-shlibdeps computes it, naming the package of" \
    "each of the $(wc -l <<<"$needed") libraries the program and its modules need: $depends"
