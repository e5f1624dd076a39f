#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Cross-builds Korvanto for 64-bit Windows on Debian 12: installs the MinGW-w64
# compilers and Wine, fetches Debian's source packages of SDL2, libpng and
# GoogleTest, cross-builds them into a prefix (zlib is Debian's own MinGW
# package), then builds Korvanto with cmake/mingw64.cmake, linked statically
# but for SDL2.dll.
#
#   tools/build_windows.sh [BUILD_DIR [CMAKE_OPTION...]]     (default: build-windows)
#
# The libraries are kept in BUILD_DIR/deps (or the folder KORV_WINDOWS_DEPS
# names, which may outlive the build) and built only once; delete that folder
# to build them again. KORV_JOBS=N limits the parallel jobs.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-windows}"
[[ $# -gt 0 ]] && shift
mkdir -p "$build"
build="$(cd "$build" && pwd)"
deps="${KORV_WINDOWS_DEPS:-$build/deps}"
prefix="$deps/prefix"
jobs="${KORV_JOBS:-$(nproc 2>/dev/null || echo 2)}"
triple=x86_64-w64-mingw32

"$root/tools/install_packages.sh" g++-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev \
    wine64 wine nsis zip unzip dpkg-dev

# Debian's source packages, through an apt configuration of our own: a deb-src
# copy of this machine's Debian lists (the security suite's source pool is left
# out; the three packages come from the release itself).
fetch_sources() {
    local apt="$deps/apt"
    mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial" "$deps/src"
    : >"$apt/sources.list.d/korvanto-src.list"
    local f
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f "$f" ]] || continue
        awk '$1 == "deb" && $0 ~ /debian/ && $0 !~ /security/ { $1 = "deb-src"; print }' "$f" \
            >>"$apt/sources.list.d/korvanto-src.list"
    done
    for f in /etc/apt/sources.list.d/*.sources; do
        [[ -f "$f" ]] || continue
        # deb822 stanzas: keep Debian's own, not the security suite, as deb-src.
        awk 'BEGIN { RS = ""; ORS = "\n\n" }
             /URIs:[^\n]*debian/ && !/security/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" \
            >"$apt/sources.list.d/korvanto-src-$(basename "$f")"
    done
    local opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt/sources.list.d"
                -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o APT::Sandbox::User=root)
    apt-get "${opts[@]}" update -qq
    (cd "$deps/src" && apt-get "${opts[@]}" source --download-only -qq libsdl2/bookworm libpng1.6/bookworm \
        googletest/bookworm)
    for f in "$deps"/src/*.dsc; do
        (cd "$deps/src" && dpkg-source --no-check -x "$(basename "$f")" >/dev/null)
    done
}

cross_cmake() { # SOURCE BUILD OPTION...
    local src="$1" out="$2"
    shift 2
    cmake -S "$src" -B "$out" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DKORV_WINDOWS_PREFIX="$prefix" \
        -DCMAKE_CROSSCOMPILING_EMULATOR= "$@" >/dev/null
    cmake --build "$out" -j"$jobs" >/dev/null
    cmake --install "$out" >/dev/null
}

if [[ ! -f "$deps/built" ]]; then
    echo "build_windows: cross-building SDL2, libpng and GoogleTest into $prefix"
    rm -rf "$deps"
    fetch_sources
    src() { find "$deps/src" -maxdepth 1 -type d -name "$1-*" | head -n1; }
    cross_cmake "$(src libsdl2)" "$deps/build/sdl2" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF \
        -DSDL2_DISABLE_SDL2MAIN=OFF
    cross_cmake "$(src libpng1.6)" "$deps/build/png" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
        -DPNG_EXECUTABLES=OFF -DZLIB_LIBRARY="/usr/$triple/lib/libz.a" -DZLIB_INCLUDE_DIR="/usr/$triple/include"
    cross_cmake "$(src googletest)" "$deps/build/gtest" -DBUILD_SHARED_LIBS=OFF -DBUILD_GMOCK=ON
    # The licence texts that go with the release.
    mkdir -p "$prefix/licences"
    cp "$(src libsdl2)/LICENSE.txt" "$prefix/licences/SDL2.txt"
    cp "$(src libpng1.6)/LICENSE" "$prefix/licences/libpng.txt"
    touch "$deps/built"
fi

# Korvanto itself. The tests run under Wine (the toolchain's emulator).
generator=()
[[ -f "$build/CMakeCache.txt" ]] || generator=(-G Ninja)
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw64.cmake" \
    -DKORV_WINDOWS_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release \
    -DZLIB_LIBRARY="/usr/$triple/lib/libz.a" -DZLIB_INCLUDE_DIR="/usr/$triple/include" "$@" >/dev/null
cmake --build "$build" -j"$jobs"
