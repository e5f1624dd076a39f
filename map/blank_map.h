// SPDX-License-Identifier: GPL-2.0-or-later
// The main map as a blank map to print: its outline (state borders and
// coasts in ink on white paper) and a number on every state it shows, for a
// numbered list to fill in. korvtool blank-map and the page's "Print a
// blank map" both take the drawing and the numbers from here.
#pragma once
#include <cstdint>

#include "states/geography_tables.h"

inline constexpr int blank_map_width = 320, blank_map_height = 200;

// A state's number on the map and where it is written: a screen pixel of
// the main map (a 320 x 200 pixel shows 1.2 times taller than wide).
struct BlankMapLabel {
    int16_t number;  // 1, 2, ... in the order of the state table
    int16_t state;   // 0-49
    Point at;
};

// The states the main map shows (48: Alaska and Hawaii are on the west map
// only), numbered in the order of the state table. Returns their number.
int blank_map_labels(BlankMapLabel labels[state_count]);

// The outline of a map picture of size bytes (a plain image, or a packed
// picture as the game reads it), one byte a pixel, row by row: 1 for ink,
// 0 for paper. The map's colour 0 (its sea and its borders) is ink where it
// touches land (any other colour) left, right, above or below, so borders
// and coasts are drawn and the sea and the land are left white. Returns 1,
// or -1 for a picture that is not a whole 320 x 200 image.
int16_t blank_map_outline(const uint8_t* picture, int32_t size, uint8_t outline[blank_map_width * blank_map_height]);
