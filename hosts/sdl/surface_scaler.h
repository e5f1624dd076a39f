// SPDX-License-Identifier: GPL-2.0-or-later
// The screen's crisp 4:3 picture computed on the processor, for a window
// drawn through its surface (no accelerated renderer): the same two steps as
// the renderer's textures, an enlargement by whole pixels and then a
// bilinear fit to the area, sampled at pixel centres as a GPU samples a
// texture. Only the part of the area that a changed part of the screen
// reaches is computed, so a blinking cursor costs a few thousand pixels.
#pragma once
#include <cstdint>
#include <vector>

#include "hosts/sdl/screen_fit.h"

namespace sdl_host {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;  // w or h 0: nothing
};

class SurfaceScaler {
public:
    // The source picture's size, the area it fills and the whole-pixel factors.
    void set_geometry(int source_w, int source_h, const Area& area, const Prescale& k);

    // The area's pixels (relative to the area) that source pixels in `changed` reach.
    Rect reach(const Rect& changed) const;

    // Writes the area's pixels in `part` (relative to the area) as 0xRRGGBB
    // words into `out`, whose row r starts at out + r * pitch_words (row 0
    // being the area's top).
    void draw(const uint32_t* source, const Rect& part, uint32_t* out, int pitch_words) const;

private:
    struct Tap {
        int first, second;  // the source pixels blended
        int weight;         // of the second, 0-256
    };
    static std::vector<Tap> taps(int source, int scaled, int factor, int target);
    int source_w_ = 0, source_h_ = 0;
    std::vector<Tap> columns_, rows_;
    mutable std::vector<uint32_t> across_;  // source rows fitted across a part, for draw
};

// The bounding box of the pixels that differ between two pictures of the
// same size (w 0 when they are the same).
Rect changed_box(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int width, int height);

}  // namespace sdl_host
