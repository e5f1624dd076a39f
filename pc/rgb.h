// SPDX-License-Identifier: GPL-2.0-or-later
// Turns the screen state into RGB pixels with the CGA colours. Every host
// and every screenshot goes through this one function (the PNG files
// themselves are written by hosts/common/png_file.h).
#pragma once
#include <cstdint>
#include <vector>
#include "pc/video.h"

namespace pc {

// The 16 CGA colours as 0xRRGGBB (brown as the CGA shows it).
extern const uint32_t cga_colours[16];

struct RgbImage {
    int width = 0, height = 0;     // 320x200 for graphics and 40-column text, 640x200 for 80-column
    std::vector<uint32_t> pixels;  // 0xRRGGBB, row by row
};

// blink_on: the phase of blinking text attributes and the cursor (hosts toggle it).
RgbImage render_rgb(const VideoState& state, bool blink_on = true);

// Whether the blink phase shows on the screen at all: a visible cursor on a
// text screen, or a character with the blink bit. Only then does a change of
// phase need the screen drawn again.
bool screen_blinks(const VideoState& state);

}  // namespace pc
