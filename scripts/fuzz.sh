#!/usr/bin/env bash
# Builds the libFuzzer targets of the BMP decoder and of the D-Bus message reader, with
# AddressSanitizer and UndefinedBehaviorSanitizer, in build-fuzz/ and runs each: the decoder from
# the seeds in fuzz/corpus/ and the program's own picture, the reader from its dictionary.
#   scripts/fuzz.sh [SECONDS]  fuzz for SECONDS (300 unless given); what it finds grows
#                              build-fuzz/corpus/, never the checked-in seeds
#   scripts/fuzz.sh --short    a fixed, repeatable run for the test command
# A crash leaves its input in build-fuzz/crashes/ and the script fails. Needs the Debian packages
# clang and libclang-rt-14-dev (libFuzzer); it installs nothing itself.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-300}
if [ "$mode" != --short ] && ! [[ "$mode" =~ ^[0-9]+$ ]]; then
    echo "usage: $0 [SECONDS | --short]" >&2
    exit 2
fi

cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++
cmake --build build-fuzz --parallel "$(nproc)"

# The seeds are the generator's output; a seed edited by hand would no longer be what its
# generator says it is.
rm -rf build-fuzz/seeds
build-fuzz/make_bmp_seeds build-fuzz/seeds
diff -r fuzz/corpus build-fuzz/seeds

mkdir -p build-fuzz/crashes
# libFuzzer adds what it finds to the first folder only; the others are read as seeds.
common_options=(-artifact_prefix=build-fuzz/crashes/ -print_final_stats=1)
bmp_options=(-dict=fuzz/BmpDecoder.dict -seed_inputs=resources/Image1.bmp)
dbus_options=(-dict=fuzz/DBusMessage.dict)
if [ "$mode" = --short ]; then
    # Starting from no earlier finds, with a fixed seed and without the once-a-second rereading of
    # its own folder, every run mutates the same inputs in the same order.
    rm -rf build-fuzz/short-corpus build-fuzz/short-dbus-corpus
    mkdir build-fuzz/short-corpus build-fuzz/short-dbus-corpus
    build-fuzz/bmp_decoder_fuzz "${common_options[@]}" "${bmp_options[@]}" -seed=1 -runs=100000 \
        -reload=0 build-fuzz/short-corpus fuzz/corpus
    build-fuzz/dbus_message_fuzz "${common_options[@]}" "${dbus_options[@]}" -seed=1 \
        -runs=100000 -reload=0 build-fuzz/short-dbus-corpus
else
    mkdir -p build-fuzz/corpus build-fuzz/dbus-corpus
    build-fuzz/bmp_decoder_fuzz "${common_options[@]}" "${bmp_options[@]}" \
        -max_total_time="$mode" build-fuzz/corpus fuzz/corpus
    build-fuzz/dbus_message_fuzz "${common_options[@]}" "${dbus_options[@]}" \
        -max_total_time="$mode" build-fuzz/dbus-corpus
fi
