// SPDX-License-Identifier: GPL-2.0-or-later
// The colour-safe palette, measured on the pixels render_rgb makes of a map
// screen (background value 16, palette 0: the unvisited states, the trail
// and the visited states are pixel values 1, 2 and 3) and of the editor's
// red text: their contrast after a simulation of deuteranopia (Machado,
// Oliveira and Fernandes 2009, severity 1), against the classic look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "pc/rgb.h"
#include "pc/video.h"

namespace {

double linear(int c) {
    double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// The relative luminance of a colour as a deuteranope sees it.
double deuteranope_luminance(uint32_t rgb) {
    double r = linear(rgb >> 16 & 255), g = linear(rgb >> 8 & 255), b = linear(rgb & 255);
    double sim[3] = {0.367322 * r + 0.860646 * g - 0.227968 * b, 0.280085 * r + 0.672501 * g + 0.047413 * b,
                     -0.011820 * r + 0.042940 * g + 0.968881 * b};
    for (double& v : sim) v = std::clamp(v, 0.0, 1.0);
    return 0.2126 * sim[0] + 0.7152 * sim[1] + 0.0722 * sim[2];
}

double contrast(uint32_t a, uint32_t b) {
    double x = deuteranope_luminance(a), y = deuteranope_luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// The colours of pixel values 0-3 on a map screen.
std::array<uint32_t, 4> map_colours() {
    pc::VideoState s;
    s.mode = 4;
    s.background = 16;
    s.palette = 0;
    s.frame[0] = 0x1B;  // pixels 0, 1, 2, 3
    pc::RgbImage image = pc::render_rgb(s);
    return {image.pixels[0], image.pixels[1], image.pixels[2], image.pixels[3]};
}

TEST(ColourSafePalette, KeepsTheMapsColoursApartUnderDeuteranopia) {
    pc::use_colour_safe_palette(false);
    std::array<uint32_t, 4> classic = map_colours();
    // The classic look as the game has it: green, red and yellow.
    EXPECT_EQ(classic[1], 0x55FF55u);
    EXPECT_LT(contrast(classic[1], classic[3]), 1.3);  // unvisited and visited states
    EXPECT_LT(contrast(classic[2], classic[1]), 2.0);  // the trail on unvisited states

    pc::use_colour_safe_palette(true);
    std::array<uint32_t, 4> safe = map_colours();
    pc::use_colour_safe_palette(false);
    struct Pair {
        int a, b;
    };
    for (Pair p : {Pair{1, 3}, Pair{2, 1}, Pair{2, 3}, Pair{1, 0}, Pair{2, 0}, Pair{3, 0}})
        EXPECT_GE(contrast(safe[p.a], safe[p.b]), 2.0) << p.a << " against " << p.b;
    // The editor's red text on black.
    EXPECT_LT(contrast(pc::cga_colours[4], 0), 3.3);
    EXPECT_GE(contrast(0xE69F00, 0), 4.5);
}

}  // namespace
