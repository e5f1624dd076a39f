// SPDX-License-Identifier: GPL-2.0-or-later
// The colours that text takes on the game's graphics screen, by what the
// text is for (palette colours 0-3).
#pragma once
#include <cstdint>

// Messages, names and the clock: colour 3 on the screen's background.
inline constexpr int16_t colour_text = 3;
inline constexpr int16_t colour_background = 0;
// Labels and titles ("Start:", the place name on row 0): colour 2 on a bar of colour 3.
inline constexpr int16_t colour_label = 2;
inline constexpr int16_t colour_bar = 3;
