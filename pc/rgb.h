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

// The colour-safe palette in place of the CGA's colours (off at start): an
// option of the hosts, for players with red-green colour blindness.
void use_colour_safe_palette(bool on);
bool colour_safe_palette();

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

// A box of pixels in the image render_rgb makes.
struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
};
// The text cells whose look depends on the blink phase (the cursor's and
// every character with the blink bit), as the one box that holds them all;
// empty on a graphics screen or when nothing blinks.
PixelBox blinking_box(const VideoState& state);
// Draws again only the cells inside `box` into `image`, an image render_rgb
// made of the same screen: what a host needs when only the blink phase turned.
void render_rgb_box(const VideoState& state, bool blink_on, const PixelBox& box, RgbImage& image);

}  // namespace pc
