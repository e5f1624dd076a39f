// SPDX-License-Identifier: GPL-2.0-or-later
// Screenshots as PNG files. Only the desktop hosts and the tools write them;
// the virtual PC stops at the RGB pixels (pc/rgb.h).
#pragma once
#include "pc/rgb.h"

namespace host {

// Writes an RGB image as a PNG, optionally stretched to a 4:3 aspect
// (each source row repeated so that a 320x200 pixel shows 1.2 times taller than wide).
bool write_png(const pc::RgbImage& image, const char* path, bool aspect_correct = false);

}  // namespace host
