#!/usr/bin/env bash
# The Debian package holds exactly the program, its Wayland backend, its AT-SPI bridge, its desktop entry, its icons in every size the
# icon is drawn in, its AppStream metadata, its manual page and Debian's copyright and changelog.
# Run as: check-deb-contents.sh DEB
. "$(dirname "$0")/lib.sh"
deb=$(package_file "$1")

wanted="./usr/bin/project1
./usr/lib/x86_64-linux-gnu/project1/formkit-atspi.so
./usr/lib/x86_64-linux-gnu/project1/formkit-wayland.so
./usr/share/applications/project1.desktop
./usr/share/doc/project1/changelog.gz
./usr/share/doc/project1/copyright
./usr/share/icons/hicolor/16x16/apps/project1.png
./usr/share/icons/hicolor/24x24/apps/project1.png
./usr/share/icons/hicolor/256x256/apps/project1.png
./usr/share/icons/hicolor/32x32/apps/project1.png
./usr/share/icons/hicolor/48x48/apps/project1.png
./usr/share/man/man1/project1.1.gz
./usr/share/metainfo/invalid.project1.form1.metainfo.xml"
files=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | LC_ALL=C sort)
expect_equal "files in the package" "$files" "$wanted"

dpkg-deb -x "$deb" "$scratch/root"
for size in 16 24 32 48 256; do
    icon="$scratch/root/usr/share/icons/hicolor/${size}x${size}/apps/project1.png"
    expect_equal "the ${size}x${size} icon" "$(file -b "$icon" | cut -d, -f1-2)" \
        "PNG image data, $size x $size"
done
expect_equal "the program" "$(file -b "$scratch/root/usr/bin/project1" | cut -d, -f1-2)" \
    "ELF 64-bit LSB pie executable, x86-64"
expect_equal "the Wayland backend" \
    "$(file -b "$scratch/root/usr/lib/x86_64-linux-gnu/project1/formkit-wayland.so" | cut -d, -f1-2)" \
    "ELF 64-bit LSB shared object, x86-64"
expect_equal "the AT-SPI bridge" \
    "$(file -b "$scratch/root/usr/lib/x86_64-linux-gnu/project1/formkit-atspi.so" | cut -d, -f1-2)" \
    "ELF 64-bit LSB shared object, x86-64"
echo "ok: $(wc -l <<<"$files") files, icons of 16 to 256 px, the program an x86-64 executable and its Wayland backend and AT-SPI bridge shared objects"
