// SPDX-License-Identifier: GPL-2.0-or-later
// Where the screen goes in the window, and how it is scaled: the picture is
// first enlarged by whole pixels (nearest neighbour, so every CGA pixel stays
// a sharp block of equal size), then fitted smoothly to the 4:3 area of the
// window. Only the last step blends, and only at pixel edges.
#pragma once

namespace sdl_host {

struct Area {
    int x = 0, y = 0, w = 0, h = 0;
};

// The largest 4:3 area centred in a drawable of width x height pixels: the
// CGA screen showed 320x200 (and 640x200) at 4:3, a pixel 1.2 times taller
// than wide at 320 columns.
Area fit_four_by_three(int width, int height);

struct Prescale {
    int x = 1, y = 1;  // whole-pixel factors for each axis
};

// Factors that make the source at least as large as the target area (so the
// smooth step only ever shrinks a little), kept within the renderer's
// largest texture.
Prescale prescale_for(int source_w, int source_h, int target_w, int target_h, int max_texture);

// The window size for --scale N: N times 320x240. With N = 0, the largest N
// whose window fits comfortably in the display's usable area (at least 1).
int window_scale(int requested, int usable_w, int usable_h);

}  // namespace sdl_host
