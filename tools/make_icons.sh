#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Makes the desktop icons, desktop/icons/NxN/korvanto.png, from the compass
# star of the game's logo (the master disk's logo.dat) with korvtool.
#
#   tools/make_icons.sh build/korvtool
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
korvtool="${1:?usage: tools/make_icons.sh KORVTOOL}"
for size in 16 32 48 64 128 256; do
    mkdir -p "$root/desktop/icons/${size}x${size}"
    # The star sits in the upper middle of the logo, above the name.
    "$korvtool" icon "$root/data/master/logo.dat" "$size" "$root/desktop/icons/${size}x${size}/korvanto.png" \
        --crop 100,0,120,120
done
