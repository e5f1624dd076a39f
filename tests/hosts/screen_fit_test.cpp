// SPDX-License-Identifier: GPL-2.0-or-later
// Placement and whole-pixel scaling of the screen in the window.
#ifdef KORV_HAVE_SDL
#include "hosts/sdl/screen_fit.h"

#include <gtest/gtest.h>

namespace {

struct FitCase {
    int width, height;
    int x, y, w, h;
};

TEST(ScreenFit, LargestCentredFourByThreeArea) {
    const FitCase cases[] = {
        {960, 720, 0, 0, 960, 720},        // the window's own shape
        {1920, 1080, 240, 0, 1440, 1080},  // wide: bars left and right
        {800, 1000, 0, 200, 800, 600},     // tall: bars above and below
        {1921, 1440, 0, 0, 1920, 1440},    // an odd pixel left over
        {2560, 1600, 213, 0, 2133, 1600},  // high-DPI drawable of 1280x800 points
        {1, 1, 0, 0, 1, 1},
        {0, 480, 0, 0, 0, 0},
    };
    for (const FitCase& c : cases) {
        sdl_host::Area a = sdl_host::fit_four_by_three(c.width, c.height);
        EXPECT_EQ(a.x, c.x) << c.width << "x" << c.height;
        EXPECT_EQ(a.y, c.y) << c.width << "x" << c.height;
        EXPECT_EQ(a.w, c.w) << c.width << "x" << c.height;
        EXPECT_EQ(a.h, c.h) << c.width << "x" << c.height;
    }
}

struct PrescaleCase {
    int source_w, source_h, target_w, target_h, max_texture;
    int x, y;
};

TEST(ScreenFit, PrescaleCoversTheTargetByWholePixels) {
    const PrescaleCase cases[] = {
        {320, 200, 960, 720, 8192, 3, 4},  // 960 exactly; 800 rows shrink smoothly to 720
        {640, 200, 960, 720, 8192, 2, 4},  // 80 columns: half as many times across
        {320, 200, 1000, 750, 8192, 4, 4},    {320, 200, 200, 150, 8192, 1, 1},  // a tiny window never goes below 1
        {320, 200, 8000, 6000, 4096, 12, 20},                                    // held within the largest texture
    };
    for (const PrescaleCase& c : cases) {
        sdl_host::Prescale k = sdl_host::prescale_for(c.source_w, c.source_h, c.target_w, c.target_h, c.max_texture);
        EXPECT_EQ(k.x, c.x) << c.source_w << " to " << c.target_w;
        EXPECT_EQ(k.y, c.y) << c.source_h << " to " << c.target_h;
    }
}

TEST(ScreenFit, WindowScaleFitsTheDisplayUnlessGiven) {
    EXPECT_EQ(sdl_host::window_scale(0, 1920, 1050), 3);  // 960x720 leaves room for panels
    EXPECT_EQ(sdl_host::window_scale(0, 2560, 1400), 5);
    EXPECT_EQ(sdl_host::window_scale(0, 640, 480), 1);
    EXPECT_EQ(sdl_host::window_scale(0, 200, 100), 1);  // never less than one
    EXPECT_EQ(sdl_host::window_scale(6, 640, 480), 6);  // --scale is taken as given
}

}  // namespace
#endif
