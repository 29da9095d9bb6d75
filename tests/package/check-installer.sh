#!/usr/bin/env bash
# The Windows installer, silently under Wine in a prefix of the test's own: after installing, the
# program, its licence and the uninstaller are in the folder Windows gives the mode, the Start menu
# has a shortcut to the program with its icon, and Add/Remove Programs has its entry; the
# installed program shows Form1; after the silent uninstall that entry names, nothing of ours is
# left. Wine's user is an administrator, so a plain /S installs for all users there, and
# /CurrentUser for the user alone.
# Run as: check-installer.sh INSTALLER VERSION LICENSE WINE_RUN all-users|current-user
. "$(dirname "$0")/lib.sh"
installer=$(package_file "$1")
version=$2
licence=$3
wine_run=$4
mode=$5

export WINEARCH=win32 WINEPREFIX="$scratch/prefix"
export PROJECT1_WINEPREFIX="$WINEPREFIX"
drive="$WINEPREFIX/drive_c"
user=$(id -un)
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\project1'
case $mode in
all-users)
    options=()
    hive=HKLM other_hive=HKCU switch=/AllUsers
    folder='C:\Program Files\Form1'
    start_menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs"
    ;;
current-user)
    options=(/CurrentUser)
    hive=HKCU other_hive=HKLM switch=/CurrentUser
    folder="C:\\users\\$user\\AppData\\Local\\Programs\\Form1"
    start_menu="$drive/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
    ;;
*) fail "unknown mode $mode" ;;
esac
unix_folder="$drive/$(sed 's|^C:\\||; s|\\|/|g' <<<"$folder")"
shortcut="$start_menu/Form1.lnk"

# Every Wine process of the prefix has ended once its wineserver has; the prefix is the test's
# own, so these are the test's processes alone.
settle() {
    timeout 60 wineserver -w || fail "Wine's processes did not end within 60 s"
}
# However the test ends, the prefix's processes are gone before the prefix is.
at_exit "timeout 60 wineserver -w"
registry() { # key: the key's values as name=value lines, or nothing when it is missing
    wine reg query "$1" 2>/dev/null | tr -d '\r' |
        sed -n 's/^ \{4\}\([^ ]*\) \{4\}REG_[A-Z_]* \{4\}\(.*\)$/\1=\2/p'
}
registry_value() { # key name
    sed -n "s/^$2=//p" <<<"$(registry "$1")"
}

start_xvfb
echo "== installing: $(basename "$installer") /S ${options[*]}"
timeout 180 "$wine_run" "$installer" /S "${options[@]}" || fail "the installer failed"
settle

expect_equal "installed files" "$(ls "$unix_folder" 2>/dev/null | paste -sd ' ')" \
    "LICENSE.txt project1.exe uninstall.exe"
cmp -s "$unix_folder/LICENSE.txt" "$licence" || fail "the installed licence differs"

[ -f "$shortcut" ] || fail "no Start-menu shortcut at $shortcut"
# The shell link's flags: HasLinkInfo (2) points at the target, HasIconLocation (0x40) names
# the icon, kept as UTF-16 among its strings.
flags=$(od -An -tu4 -j20 -N4 "$shortcut" | tr -d ' ')
(( (flags & 0x42) == 0x42 )) || fail "the shortcut has no target or no icon (flags $flags)"
grep -qxF "$folder\\project1.exe" <(strings -a "$shortcut") || fail "the shortcut's target"
grep -qF "$folder\\project1.exe" <(strings -el "$shortcut") || fail "the shortcut's icon"

key="$hive\\$uninstall_key"
expect_equal "DisplayName" "$(registry_value "$key" DisplayName)" Form1
expect_equal "DisplayVersion" "$(registry_value "$key" DisplayVersion)" "$version"
expect_equal "DisplayIcon" "$(registry_value "$key" DisplayIcon)" "$folder\\project1.exe,0"
expect_equal "InstallLocation" "$(registry_value "$key" InstallLocation)" "$folder"
expect_equal "UninstallString" "$(registry_value "$key" UninstallString)" \
    "\"$folder\\uninstall.exe\" $switch"
[ -z "$(registry "$other_hive\\$uninstall_key")" ] || fail "an entry in $other_hive too"
quiet=$(registry_value "$key" QuietUninstallString)
settle
echo "ok: installed in $folder, shortcut and $hive entry in place"

echo "== starting the installed program"
"$wine_run" "$folder\\project1.exe" &
program=$!
started_pids+=("$program")
expect_equal "Form1's client area" "$(wait_for_window Form1 60)" 334x219
kill "$program"
wait "$program" || true
settle
echo "ok: the installed program shows Form1"

echo "== uninstalling: $quiet"
[[ "$quiet" =~ ^\"([^\"]+)\"\ (.*)$ ]] || fail "QuietUninstallString: $quiet"
uninstaller=${BASH_REMATCH[1]}
read -ra arguments <<<"${BASH_REMATCH[2]}"
timeout 180 "$wine_run" "$uninstaller" "${arguments[@]}" || fail "the uninstaller failed"
# The uninstaller runs from a copy of itself in the temporary folder, which it starts and leaves.
settle

[ ! -e "$unix_folder" ] || fail "$unix_folder is left: $(ls -A "$unix_folder" | paste -sd ' ')"
[ ! -e "$shortcut" ] || fail "the shortcut is left"
[ -z "$(registry "$key")" ] || fail "the uninstall entry is left"
left=$(find "$drive" \( -iname '*project1*' -o -iname '*form1*' -o -iname 'uninstall.exe' \
    -o -path '*/~nsu*.tmp/*' \) -print)
settle
[ -z "$left" ] || fail "left after uninstalling: $left"
echo "ok: uninstalled, nothing of ours left"
