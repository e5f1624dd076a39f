#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# PNG views of the bundled disks for the README, made from the committed files
# by the game's own picture code: show_disks.sh [KORVTOOL] [OUT_DIR]
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
korvtool=${1:-$root/build/korvtool}
out=${2:-$root/tools/maps/images}
mkdir -p "$out"
master=$root/data/master
pictures=$root/data/pictures
"$korvtool" show "$master/krv48" "$out/krv48.png" --plain --colours 16,0
"$korvtool" show "$master/west.map" "$out/west-map.png" --plain --colours 16,0
"$korvtool" show "$master/menu1" "$out/menu1.png" --plain --colours 24,1
"$korvtool" show "$master/car.pic" "$out/title.png" --packed --colours 24,1
# Colorado (state 5 in the files' one-based numbering), in its picture colours 24, 1.
"$korvtool" show "$pictures/S5.pac" "$out/colorado.png" --packed --colours 24,1
# Boston, the capital of Massachusetts (19), colours 24, 1.
"$korvtool" show "$pictures/C19.pac" "$out/boston.png" --packed --colours 24,1
# Michigan (20) with its lakes, colours 17, 0; Florida (8) with its coasts, colours 24, 0;
# Santa Fe, the capital of New Mexico (29), colours 17, 0.
"$korvtool" show "$pictures/S20.pac" "$out/michigan.png" --packed --colours 17,0
"$korvtool" show "$pictures/S8.pac" "$out/florida.png" --packed --colours 24,0
"$korvtool" show "$pictures/C29.pac" "$out/santa-fe.png" --packed --colours 17,0
