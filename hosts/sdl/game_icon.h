// SPDX-License-Identifier: GPL-2.0-or-later
// The game's icon for the window: the committed 64-pixel desktop icon,
// built into the program (cmake/embed_file.cmake).
#pragma once
#include "pc/rgb.h"

namespace sdl_host {

// Pixels 0xAARRGGBB; an empty image when the icon cannot be decoded.
pc::RgbImage game_icon();

}  // namespace sdl_host
