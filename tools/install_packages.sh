#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs the Debian packages Korvanto needs to build, play and test, when
# any of them is missing: with apt-get as root, or through sudo otherwise.
#
#   tools/install_packages.sh [EXTRA_PACKAGE...]
#
# On a system without dpkg/apt-get it only says what it needs and goes on.
set -euo pipefail

# libespeak-ng1: the window's read-aloud (loaded at run time; no headers needed).
packages=(build-essential cmake ninja-build pkg-config libsdl2-dev libpng-dev libgtest-dev libgmock-dev python3 libespeak-ng1
    "$@")

if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
    echo "install_packages: not a Debian system; make sure a C++20 compiler, CMake, SDL2, libpng and GoogleTest are installed" >&2
    exit 0
fi

missing=()
for p in "${packages[@]}"; do
    if [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)" != "install ok installed" ]]; then
        missing+=("$p")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
if [[ "$(id -u)" -eq 0 ]]; then
    as_root=()
elif command -v sudo >/dev/null; then
    as_root=(sudo)
else
    echo "install_packages: these packages are missing and there is no sudo; as root run:" >&2
    echo "    apt-get install ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq "${missing[@]}"
