#!/usr/bin/env bash
# The zip of the portable program: one folder holding the 32-bit Windows GUI program and the
# licence, the program carrying the version CMake holds.
# Run as: check-zip.sh ZIP VERSION LICENSE CMAKE WRESTOOL VERSIONINFO_CHECK VERSIONINFO_STRINGS
. "$(dirname "$0")/lib.sh"
zip=$(package_file "$1")
version=$2
licence=$3
cmake=$4
wrestool=$5
check=$6
strings=$7

folder="project1-$version"
expect_equal "entries" "$("$cmake" -E tar tf "$zip" | LC_ALL=C sort | paste -sd ' ')" \
    "$folder/ $folder/LICENSE.txt $folder/project1.exe"
(cd "$scratch" && "$cmake" -E tar xf "$zip")
cmp -s "$scratch/$folder/LICENSE.txt" "$licence" || fail "LICENSE.txt is not the licence"
[[ "$(file -b "$scratch/$folder/project1.exe")" == "PE32 executable (GUI) Intel 80386"* ]] ||
    fail "project1.exe is not a 32-bit Windows GUI program"
"$cmake" -DEXE="$scratch/$folder/project1.exe" -DWRESTOOL="$wrestool" -DWORK="$scratch/version" \
    -DNUMBERS="$version.0" "-DSTRINGS=$strings" -DMANIFEST=ON -P "$check"
echo "ok: $folder/ holds project1.exe, version $version, and LICENSE.txt"
