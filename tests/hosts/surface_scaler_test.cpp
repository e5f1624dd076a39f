// SPDX-License-Identifier: GPL-2.0-or-later
// The window surface's picture: whole-pixel blocks, the bilinear fit, and
// how far a changed pixel reaches.
#ifdef KORV_HAVE_SDL
#include "hosts/sdl/surface_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using sdl_host::Area;
using sdl_host::Prescale;
using sdl_host::Rect;
using sdl_host::SurfaceScaler;

namespace {

std::vector<uint32_t> draw_all(const SurfaceScaler& s, const std::vector<uint32_t>& source, const Area& area) {
    std::vector<uint32_t> out(static_cast<size_t>(area.w) * area.h, 0xDEAD);
    s.draw(source.data(), Rect{0, 0, area.w, area.h}, out.data(), area.w);
    return out;
}

}  // namespace

TEST(SurfaceScaler, AWholeFactorGivesSharpBlocks) {
    // 4x2 pixels to 12x6: every pixel a 3x3 block of its own colour, nothing blended.
    std::vector<uint32_t> source = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0x808080, 0x123456, 0xABCDEF};
    SurfaceScaler s;
    Area area{0, 0, 12, 6};
    s.set_geometry(4, 2, area, Prescale{3, 3});
    auto out = draw_all(s, source, area);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 12; ++x) EXPECT_EQ(out[y * 12 + x], source[(y / 3) * 4 + x / 3]) << x << "," << y;
}

TEST(SurfaceScaler, ShrinkingBlendsOnlyAtPixelEdges) {
    // One row of black and white, enlarged 3 times (6 texels) and fitted to 5:
    // the pixels' centres fall at texel 0.1, 1.3, 2.5, 3.7 and 4.9.
    std::vector<uint32_t> source = {0x000000, 0xFFFFFF};
    SurfaceScaler s;
    Area area{0, 0, 5, 1};
    s.set_geometry(2, 1, area, Prescale{3, 1});
    auto out = draw_all(s, source, area);
    struct Case {
        int x;
        uint32_t colour;
    } cases[] = {
        {0, 0x000000},  // between texels 0 and 1, both black
        {1, 0x000000},  // 1 and 2: black
        {2, 0x808080},  // half way between texel 2 (black) and 3 (white): the edge
        {3, 0xFFFFFF}, {4, 0xFFFFFF},
    };
    for (const Case& c : cases) EXPECT_EQ(out[c.x], c.colour) << c.x;
}

TEST(SurfaceScaler, AChangedPixelReachesOnlyItsBlockAndTheBlendsBeside) {
    SurfaceScaler s;
    s.set_geometry(320, 200, Area{0, 0, 1280, 960}, Prescale{4, 5});
    Rect r = s.reach(Rect{100, 50, 1, 1});
    // Columns 400-403 are the pixel's own; rows 240-244 hold it, blended with its neighbours.
    EXPECT_LE(r.x, 400);
    EXPECT_GE(r.x + r.w, 404);
    EXPECT_LE(r.w, 6);
    EXPECT_LE(r.y, 240);
    EXPECT_GE(r.y + r.h, 244);
    EXPECT_LE(r.h, 7);
    Rect none = s.reach(Rect{0, 0, 0, 0});
    EXPECT_EQ(none.w, 0);
}

TEST(SurfaceScaler, EveryPixelIsTheBilinearBlendOfItsFourTexels) {
    // The text screen into a 4:3 area that no whole factor fits, so that
    // rows and columns blend at uneven weights: each pixel as the blend of
    // its two columns in each of its two rows, channel by channel, rounded.
    const int sw = 64, sh = 20, aw = 96, ah = 72;
    std::vector<uint32_t> source(sw * sh);
    uint32_t seed = 12345;
    for (auto& p : source) {
        seed = seed * 1103515245u + 12345u;
        p = seed >> 8 & 0xFFFFFF;
    }
    SurfaceScaler s;
    s.set_geometry(sw, sh, Area{0, 0, aw, ah}, Prescale{2, 4});
    auto channel_blend = [](uint32_t a, uint32_t b, double w) {
        uint32_t out = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            double ca = a >> shift & 0xFF, cb = b >> shift & 0xFF;
            out |= static_cast<uint32_t>((ca * (256 - w) + cb * w + 128) / 256) << shift;
        }
        return out;
    };
    // The texel centres as a GPU samples them: the enlargement, then the fit.
    auto tap = [](int d, int size, int factor, int target, int* s0, int* s1, int* w) {
        double u = (d + 0.5) * size * factor / target - 0.5;
        int t0 = static_cast<int>(std::floor(u));
        *w = static_cast<int>(std::lround((u - std::floor(u)) * 256));
        *s0 = std::clamp(t0, 0, size * factor - 1) / factor;
        *s1 = std::clamp(t0 + 1, 0, size * factor - 1) / factor;
        if (*s0 == *s1) *w = 0;
    };
    // All of it, and then a part of it drawn into a bigger picture.
    std::vector<uint32_t> all = draw_all(s, source, Area{0, 0, aw, ah});
    const int pitch = aw + 7;
    std::vector<uint32_t> framed(static_cast<size_t>(pitch) * ah, 0xDEAD);
    Rect part{13, 9, 40, 30};
    s.draw(source.data(), part, framed.data(), pitch);
    for (int y = 0; y < ah; ++y) {
        for (int x = 0; x < aw; ++x) {
            int r0, r1, wr, c0, c1, wc;
            tap(y, sh, 4, ah, &r0, &r1, &wr);
            tap(x, sw, 2, aw, &c0, &c1, &wc);
            uint32_t top = channel_blend(source[r0 * sw + c0], source[r0 * sw + c1], wc);
            uint32_t bottom = channel_blend(source[r1 * sw + c0], source[r1 * sw + c1], wc);
            uint32_t expected = channel_blend(top, bottom, wr);
            ASSERT_EQ(all[y * aw + x], expected) << x << "," << y;
            bool inside = x >= part.x && x < part.x + part.w && y >= part.y && y < part.y + part.h;
            ASSERT_EQ(framed[y * pitch + x], inside ? expected : 0xDEADu) << x << "," << y;
        }
    }
}

TEST(SurfaceScaler, TheReachHoldsEveryPixelAChangeAltersAndLittleMore) {
    // Uneven weights both ways; changes at the edges, inside, one pixel and wide.
    const int sw = 64, sh = 20, aw = 96, ah = 72;
    SurfaceScaler s;
    s.set_geometry(sw, sh, Area{0, 0, aw, ah}, Prescale{2, 4});
    std::vector<uint32_t> plain(sw * sh, 0x000000);
    std::vector<uint32_t> before = draw_all(s, plain, Area{0, 0, aw, ah});
    const Rect changes[] = {{0, 0, 1, 1}, {63, 19, 1, 1}, {10, 5, 1, 1}, {31, 7, 8, 3}, {0, 10, 64, 1}, {5, 0, 2, 20}};
    for (const Rect& c : changes) {
        std::vector<uint32_t> changed = plain;
        for (int y = c.y; y < c.y + c.h; ++y)
            for (int x = c.x; x < c.x + c.w; ++x) changed[y * sw + x] = 0xFFFFFF;
        std::vector<uint32_t> after = draw_all(s, changed, Area{0, 0, aw, ah});
        int x0 = aw, x1 = -1, y0 = ah, y1 = -1;
        for (int y = 0; y < ah; ++y)
            for (int x = 0; x < aw; ++x)
                if (after[y * aw + x] != before[y * aw + x]) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        Rect r = s.reach(c);
        ASSERT_GE(x1, 0) << c.x << "," << c.y;
        EXPECT_LE(r.x, x0) << c.x << "," << c.y;
        EXPECT_LE(r.y, y0) << c.x << "," << c.y;
        EXPECT_GE(r.x + r.w - 1, x1) << c.x << "," << c.y;
        EXPECT_GE(r.y + r.h - 1, y1) << c.x << "," << c.y;
        EXPECT_LE(x0 - r.x + (r.x + r.w - 1 - x1), 2) << c.x << "," << c.y;
        EXPECT_LE(y0 - r.y + (r.y + r.h - 1 - y1), 2) << c.x << "," << c.y;
    }
}

TEST(ChangedBox, TheBoundingBoxOfTheDifferences) {
    std::vector<uint32_t> a(10 * 6, 0), b = a;
    EXPECT_EQ(sdl_host::changed_box(a, b, 10, 6).w, 0);
    b[2 * 10 + 3] = 1;
    b[4 * 10 + 7] = 1;
    Rect r = sdl_host::changed_box(a, b, 10, 6);
    EXPECT_EQ(r.x, 3);
    EXPECT_EQ(r.y, 2);
    EXPECT_EQ(r.w, 5);
    EXPECT_EQ(r.h, 3);
    // Pictures of another size: all of it.
    std::vector<uint32_t> small(4, 0);
    Rect all = sdl_host::changed_box(small, b, 10, 6);
    EXPECT_EQ(all.w, 10);
    EXPECT_EQ(all.h, 6);
}
#endif
