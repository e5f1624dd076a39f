// SPDX-License-Identifier: GPL-2.0-or-later
// The pictures of the character ROM's upper half (font8x8_upper.cpp).
#pragma once

namespace pc {

// 128 * 8 rows of eight characters, '#' a pixel on, '.' off, for codes 0x80-0xFF.
const char* const* upper_font_art_rows();

}  // namespace pc
