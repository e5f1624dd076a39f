// SPDX-License-Identifier: GPL-2.0-or-later
// The scan-line seed fill: edges, diagonal gaps, whole-screen regions and
// the patterns that leave the most seeds pending, checked against a plain
// 4-connected search.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <random>

#include "screen_machine.h"

using namespace screen_test;

namespace {

using Grid = std::vector<int>;  // 320 x 200 colours, row by row

Grid read_screen() {
    Grid g(320 * 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) g[y * 320 + x] = pixel(x, y);
    return g;
}

// What the fill must leave: the 4-connected region of the seed's colour
// painted in the fill colour, everything else as it was.
Grid expected_fill(Grid g, int sx, int sy, int colour) {
    if (sx < 0 || sx >= 320 || sy < 0 || sy >= 200) return g;
    int target = g[sy * 320 + sx], fill = colour & 3;
    if (target == fill) return g;
    std::deque<std::pair<int, int>> open{{sx, sy}};
    g[sy * 320 + sx] = fill;
    while (!open.empty()) {
        auto [x, y] = open.front();
        open.pop_front();
        const int step[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& d : step) {
            int nx = x + d[0], ny = y + d[1];
            if (nx < 0 || nx >= 320 || ny < 0 || ny >= 200 || g[ny * 320 + nx] != target) continue;
            g[ny * 320 + nx] = fill;
            open.emplace_back(nx, ny);
        }
    }
    return g;
}

void blank() {}

void wall_at_100() {
    for (int y = 0; y < 200; ++y) plot(100, static_cast<int16_t>(y), 1);
}

// A diamond drawn with single pixels that touch only at their corners.
void diamond() {
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (std::abs(x - 160) + std::abs(y - 100) == 30) plot(static_cast<int16_t>(x), static_cast<int16_t>(y), 1);
}

// A diagonal line from the top edge to the bottom edge.
void diagonal_line() {
    for (int y = 0; y < 200; ++y) plot(static_cast<int16_t>(y + 60), static_cast<int16_t>(y), 1);
}

// A comb: an open top row with 160 one-pixel teeth hanging down from it.
void comb() {
    for (int y = 1; y < 200; ++y)
        for (int x = 1; x < 320; x += 2) plot(static_cast<int16_t>(x), static_cast<int16_t>(y), 1);
}

// Teeth up and down from an open middle row.
void double_comb() {
    for (int y = 0; y < 200; ++y)
        if (y != 100)
            for (int x = 1; x < 320; x += 2) plot(static_cast<int16_t>(x), static_cast<int16_t>(y), 1);
}

// Every other row walled, with the opening at alternate ends: one corridor
// that winds down the whole screen.
void serpentine() {
    for (int y = 1; y < 200; y += 2) {
        int gap = (y / 2) % 2 == 0 ? 319 : 0;
        for (int x = 0; x < 320; ++x)
            if (x != gap) plot(static_cast<int16_t>(x), static_cast<int16_t>(y), 1);
    }
}

// Isolated dots at odd x and odd y: every odd row breaks into 160 runs.
void dot_grid() {
    for (int y = 1; y < 200; y += 2)
        for (int x = 1; x < 320; x += 2) plot(static_cast<int16_t>(x), static_cast<int16_t>(y), 1);
}

void noise() {
    std::mt19937 random(12345);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            unsigned r = random() % 10;
            if (r < 4)
                plot(static_cast<int16_t>(x), static_cast<int16_t>(y), 1);
            else if (r == 4)
                plot(static_cast<int16_t>(x), static_cast<int16_t>(y), 2);
        }
}

// A colour-2 box with a colour-1 frame on a colour-0 screen.
void framed_box() {
    for (int y = 40; y <= 80; ++y)
        for (int x = 40; x <= 120; ++x) {
            bool edge = y == 40 || y == 80 || x == 40 || x == 120;
            plot(static_cast<int16_t>(x), static_cast<int16_t>(y), edge ? 1 : 2);
        }
}

struct FillCase {
    const char* what;
    void (*draw)();
    int x, y, colour;
};

const FillCase fill_cases[] = {
    {"whole screen from the middle", blank, 160, 100, 3},
    {"whole screen from the top-left corner", blank, 0, 0, 1},
    {"whole screen from the bottom-right corner", blank, 319, 199, 2},
    {"region ending at three screen edges", wall_at_100, 10, 10, 2},
    {"region right of the wall", wall_at_100, 319, 0, 3},
    {"inside a diamond of diagonal steps", diamond, 160, 100, 2},
    {"outside the diamond", diamond, 0, 0, 3},
    {"one side of a diagonal line", diagonal_line, 0, 100, 2},
    {"the other side of the diagonal line", diagonal_line, 319, 100, 2},
    {"comb", comb, 0, 0, 2},
    {"comb from the tip of the last tooth", comb, 318, 199, 3},
    {"double comb", double_comb, 160, 100, 2},
    {"serpentine from the top", serpentine, 0, 0, 2},
    {"serpentine from the bottom", serpentine, 160, 198, 3},
    {"dot grid", dot_grid, 0, 0, 2},
    {"random noise", noise, 0, 199, 3},
    {"a target colour other than 0", framed_box, 60, 60, 3},
    {"only the low two bits of the colour count", framed_box, 0, 0, 6},
    {"fill colour equal to the target does nothing", framed_box, 60, 60, 2},
    {"seed left of the screen", blank, -1, 5, 1},
    {"seed right of the screen", blank, 320, 5, 1},
    {"seed below the screen", blank, 5, 200, 1},
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.what; }

class FloodFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(FloodFill, PaintsExactlyTheConnectedRegion) {
    const FillCase& c = GetParam();
    screen_machine();
    set_graphics_mode(0);
    c.draw();
    Grid expected = expected_fill(read_screen(), c.x, c.y, c.colour);
    flood_fill(static_cast<int16_t>(c.x), static_cast<int16_t>(c.y), static_cast<int16_t>(c.colour));
    Grid got = read_screen();
    int wrong = 0, first = -1;
    for (int i = 0; i < 320 * 200; ++i)
        if (got[i] != expected[i] && wrong++ == 0) first = i;
    EXPECT_EQ(wrong, 0) << c.what << ": first wrong pixel at (" << first % 320 << ", " << first / 320 << ")";
}

INSTANTIATE_TEST_SUITE_P(Regions, FloodFill, ::testing::ValuesIn(fill_cases));

TEST(FloodFillShapes, DiagonalGapsKeepTheFillInside) {
    screen_machine();
    set_graphics_mode(0);
    diamond();
    flood_fill(160, 100, 2);
    int inside = 0, leaked = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            int d = std::abs(x - 160) + std::abs(y - 100);
            if (d < 30)
                inside += pixel(x, y) == 2;
            else if (d > 30)
                leaked += pixel(x, y) != 0;
        }
    EXPECT_EQ(inside, 1 + 2 * 29 * 30);  // every pixel with |dx| + |dy| < 30
    EXPECT_EQ(leaked, 0);
}

TEST(FloodFillShapes, WholeScreenIsOneColour) {
    screen_machine();
    set_graphics_mode(0);
    flood_fill(200, 150, 1);
    EXPECT_EQ(frame_copy(), [] {
        std::vector<uint8_t> f(pc::frame_buffer_size, 0);
        for (int y = 0; y < 200; ++y)
            for (int i = 0; i < 80; ++i) f[(y & 1) * 8192 + 80 * (y / 2) + i] = 0x55;
        return f;
    }());
}

}  // namespace
