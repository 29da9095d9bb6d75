#!/usr/bin/env bash
# The Debian package through Debian's and freedesktop's own checkers: lintian finds no error and
# every warning it gives is explained in the README's Packages section; desktop-file-validate
# passes the desktop entry, appstreamcli the AppStream metadata, alone and with the files it
# names; and the metadata says what the package holds.
# Run as: check-deb-lint.sh DEB VERSION README SCREENSHOT
. "$(dirname "$0")/lib.sh"
deb=$(package_file "$1")
version=$2
readme=$3
screenshot=$4

echo "== lintian"
# Every tag lintian has, down to infos and pedantic ones, so the log shows all it says.
report=$(lintian --fail-on error --display-info --pedantic "$deb" 2>&1) ||
    fail "lintian failed on the package"
echo "$report"
! grep -q '^E: ' <<<"$report" || fail "lintian reports errors"
section=$(sed -n '/^## Packages/,/^## /p' "$readme")
for tag in $(awk '$1 == "W:" { print $3 }' <<<"$report" | sort -u); do
    grep -q "\`$tag\`" <<<"$section" || fail "lintian warns $tag, which the README does not explain"
done

dpkg-deb -x "$deb" "$scratch/root"
share="$scratch/root/usr/share"
echo "== desktop-file-validate"
desktop-file-validate "$share/applications/project1.desktop"
echo "== appstreamcli"
metainfo=$(ls "$share"/metainfo/*.metainfo.xml)
appstreamcli validate --no-net "$metainfo"
# The tree's check follows the launchable to its desktop entry and the icon.
appstreamcli validate-tree --no-net "$scratch/root"

value() { xmllint --xpath "string($1)" "$metainfo"; }
id=$(value /component/id)
expect_equal "the metadata's file name" "$(basename "$metainfo")" "$id.metainfo.xml"
expect_equal "component type" "$(value /component/@type)" desktop-application
launchable=$(value "/component/launchable[@type='desktop-id']")
[ -f "$share/applications/$launchable" ] || fail "the launchable $launchable is not in the package"
expect_equal "name, against the desktop entry's" "$(value /component/name)" \
    "$(sed -n 's/^Name=//p' "$share/applications/$launchable")"
expect_equal "summary, against the desktop entry's comment" "$(value /component/summary)" \
    "$(sed -n 's/^Comment=//p' "$share/applications/$launchable")"
[ -x "$scratch/root/usr/bin/$(value /component/provides/binary)" ] || fail "provided binary missing"
expect_equal "project licence" "$(value /component/project_license)" MIT
expect_equal "content rating" "$(value /component/content_rating/@type)" oars-1.1
expect_equal "release" "$(value /component/releases/release[1]/@version)" "$version"
[ -n "$(value /component/description/p[1])" ] || fail "no description"
image=/component/screenshots/screenshot/image
expect_equal "screenshot size, against $(basename "$screenshot")" \
    "$(value "$image/@width") x $(value "$image/@height")" \
    "$(file -b "$screenshot" | sed -n 's/^PNG image data, \([0-9]* x [0-9]*\),.*/\1/p')"
[[ "$(value "$image")" == https://*/"$(basename "$screenshot")" ]] || fail "screenshot URL"
echo "ok: lintian, desktop-file-validate and appstreamcli pass; $id launches $launchable"
