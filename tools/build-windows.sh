#!/bin/sh
# Builds the game for 64-bit Windows with Debian's MinGW-w64 cross compiler
# and packs it as build-windows/lumen-<version>-windows-x64.zip: lumen.exe,
# its pictures and sounds and a README.txt, for a bare Windows PC.
#
#   tools/build-windows.sh [CMAKE OPTION...]
#
# freeglut, SDL2 and SDL2_mixer are built for Windows from Debian's source
# packages of the versions below, once, into a cache outside the source tree
# (LUMEN_WINDOWS_CACHE, by default ~/.cache/lumen-windows) keyed by those
# versions; later runs reuse it. The options are passed on to the game's
# CMake configuration (./test.sh adds the tests).
set -e
cd "$(dirname "$0")/.."
root=$(pwd)

./tools/install-deps.sh windows

# Debian's source packages, at the versions of Debian 12's own.
FREEGLUT=freeglut=3.4.0-1
SDL2=libsdl2=2.26.5+dfsg-1
SDL2_MIXER=libsdl2-mixer=2.6.2+dfsg-2
# Where they are fetched from: the archive that Debian 12 installs from.
ARCHIVE="http://deb.debian.org/debian bookworm main"
# Raised when the way the libraries are built changes, so that a cache of
# the old build is not taken for the new.
RECIPE=1

triple=x86_64-w64-mingw32
toolchain=$root/cmake/toolchains/mingw-w64-x86_64.cmake
key="freeglut-${FREEGLUT#*=}_sdl2-${SDL2#*=}_sdl2-mixer-${SDL2_MIXER#*=}_r$RECIPE"
cache=${LUMEN_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lumen-windows}
prefix=$cache/$key
export LUMEN_WINDOWS_PREFIX="$prefix"

# Fetches the three source packages into $1 through an apt state of its own
# (a sources list with the archive's deb-src line, its own lists and
# downloads), so that the system's apt configuration is left as it is.
fetch_sources() {
    work=$1
    mkdir -p "$work/apt/lists/partial" "$work/apt/archives/partial" "$work/src"
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $ARCHIVE" \
        >"$work/apt/sources.list"
    set -- -o Dir::Etc::SourceList="$work/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null \
        -o Dir::State::Lists="$work/apt/lists" -o Dir::Cache::Archives="$work/apt/archives" \
        -o Dir::State::Status=/dev/null -o Debug::NoLocking=1 -q
    apt-get "$@" update
    (cd "$work/src" && apt-get "$@" source "$FREEGLUT" "$SDL2" "$SDL2_MIXER")
}

# Configures, builds and installs the CMake project in $1 into the prefix,
# static libraries only, with the further options given.
build_library() {
    source=$1
    shift
    cmake -S "$source" -B "$source/build-$triple" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
    cmake --build "$source/build-$triple" -j"$(nproc)"
    cmake --install "$source/build-$triple"
}

build_libraries() {
    work=$(mktemp -d "$cache/build.XXXXXX")
    # The sources and build folders go, whether the build works or fails.
    trap 'rm -rf "$work"' EXIT
    fetch_sources "$work"
    rm -rf "$prefix"
    src=$work/src
    # Only the sound back ends Windows has; no test programs.
    build_library "$(echo "$src"/libsdl2-2*/)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DSDL2_DISABLE_SDL2MAIN=OFF -DSDL_WERROR=OFF
    # WAV and MP3 (the bundled decoder) are all the game plays; Debian's
    # repacked source has no bundled libraries for the rest.
    build_library "$(echo "$src"/libsdl2-mixer-2*/)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
        -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
        -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
        -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_WAVE=ON \
        -DCMAKE_PREFIX_PATH="$prefix"
    freeglut=$(echo "$src"/freeglut-3*/)
    build_library "$freeglut" -DFREEGLUT_BUILD_SHARED_LIBS=OFF -DFREEGLUT_BUILD_STATIC_LIBS=ON \
        -DFREEGLUT_BUILD_DEMOS=OFF -DFREEGLUT_GLES=OFF
    # freeglut installs GL/glut.h, its header under GLUT's own name, only
    # when it is built to replace GLUT's library; the game includes that name.
    mkdir -p "$prefix/include/GL"
    cp "$freeglut/include/GL/glut.h" "$prefix/include/GL/glut.h"
    touch "$prefix/.complete"
}

mkdir -p "$cache"
if [ -f "$prefix/.complete" ]; then
    echo "Windows libraries: reusing $prefix"
else
    echo "Windows libraries: building $key into $cache"
    build_libraries
fi

# The game, with the options given, and its zip.
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DLUMEN_BUILD_BENCHMARKS=OFF -DLUMEN_BUILD_TESTS=OFF "$@"
cmake --build build-windows -j"$(nproc)"
echo "Windows zip: $(ls -t "$root"/build-windows/lumen-*-windows-x64.zip | head -n 1)"
