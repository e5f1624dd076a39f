// SPDX-License-Identifier: GPL-2.0-or-later
// Modes, colours, pixels, image copies and the road pen.
#include <gtest/gtest.h>

#include <cstring>

#include "screen_machine.h"

using namespace screen_test;

namespace {

int row_offset(int y) { return (y & 1) * 8192 + 80 * (y / 2); }

// Each data byte of the image is different and not zero, so that every
// frame-buffer byte tells which source byte (if any) landed on it.
std::vector<uint8_t> numbered_image(int width, int height) {
    std::vector<uint8_t> image = make_image(width, height);
    for (size_t i = image_header_size; i < image.size(); ++i) image[i] = static_cast<uint8_t>(1 + (i * 7) % 251);
    return image;
}

struct ClipCase {
    const char* what;
    int x, y, width, height;
    // Expected: screen byte column and row of the first drawn byte, bytes and
    // rows drawn, and the source byte and row that land there.
    int column, top, count, rows, source_byte, source_row;
};

const ClipCase clip_cases[] = {
    {"inside", 40, 50, 16, 20, 10, 50, 4, 20, 0, 0},
    {"x = -6 skips one byte, lands 2 pixels right", -6, 10, 16, 20, 0, 10, 3, 20, 1, 0},
    {"x = 313 draws one byte of four", 313, 10, 16, 20, 78, 10, 1, 20, 0, 0},
    {"x = 101 lands where x = 100 would", 101, 10, 16, 20, 25, 10, 4, 20, 0, 0},
    {"y = 190 draws ten rows", 0, 190, 16, 20, 0, 190, 4, 10, 0, 0},
    {"y = -5 skips five rows", 0, -5, 16, 20, 0, 0, 4, 15, 0, 5},
    {"y = -25 draws nothing", 0, -25, 16, 20, 0, 0, 0, 0, 0, 0},
    {"x2 = -1 draws nothing", -16, 10, 16, 20, 0, 0, 0, 0, 0, 0},
    {"x = 320 draws nothing", 320, 10, 16, 20, 0, 0, 0, 0, 0, 0},
    {"y = 200 draws nothing", 0, 200, 16, 20, 0, 0, 0, 0, 0, 0},
    {"x = 317 has no whole byte on the screen", 317, 10, 16, 20, 0, 0, 0, 0, 0, 0},
    {"full screen", 0, 0, 320, 200, 0, 0, 80, 200, 0, 0},
    // Wider and taller than the screen, placed left of and above it: the
    // right edge and the bottom row clip as well.
    {"wider than the screen at x = -20", -20, 0, 400, 20, 0, 0, 80, 20, 5, 0},
    {"taller than the screen at y = -10", 0, -10, 16, 260, 0, 0, 4, 200, 0, 10},
    {"larger both ways at (-8, -30)", -8, -30, 400, 260, 0, 0, 80, 200, 2, 30},
};

void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.what; }

class PutImageClipping : public ::testing::TestWithParam<ClipCase> {};

TEST_P(PutImageClipping, DrawsExactlyTheClippedBytes) {
    const ClipCase& c = GetParam();
    screen_machine();
    set_graphics_mode(0);
    pc::VideoState before = pc::video();
    std::vector<uint8_t> image = numbered_image(c.width, c.height);
    put_image(static_cast<int16_t>(c.x), static_cast<int16_t>(c.y), image.data(), 1);

    int stride = c.width / 4;
    const uint8_t* frame = pc::frame_buffer();
    for (int y = 0; y < 200; ++y) {
        for (int col = 0; col < 80; ++col) {
            bool inside = y >= c.top && y < c.top + c.rows && col >= c.column && col < c.column + c.count;
            uint8_t expected = 0;
            if (inside) {
                size_t at = image_header_size + static_cast<size_t>(c.source_row + y - c.top) * stride + c.source_byte +
                            col - c.column;
                expected = image[at];
            }
            ASSERT_EQ(frame[row_offset(y) + col], expected) << c.what << ": row " << y << " byte " << col;
        }
    }
    // The two gaps between the row banks and the registers after the frame
    // buffer are never written.
    for (int i = 8000; i < 8192; ++i) ASSERT_EQ(frame[i], 0) << c.what << " wrote into the gap at " << i;
    for (int i = 16192; i < pc::frame_buffer_size; ++i) ASSERT_EQ(frame[i], 0) << c.what << " at " << i;
    EXPECT_EQ(pc::video().background, before.background);
    EXPECT_EQ(pc::video().palette, before.palette);
    EXPECT_EQ(pc::video().cursor_start, before.cursor_start);
}

INSTANTIATE_TEST_SUITE_P(Edges, PutImageClipping, ::testing::ValuesIn(clip_cases));

TEST(PutImage, ExclusiveOrTwiceRestoresTheScreen) {
    screen_machine();
    set_graphics_mode(0);
    uint8_t* frame = pc::frame_buffer();
    for (int i = 0; i < pc::frame_buffer_size; ++i) frame[i] = static_cast<uint8_t>(i * 37 + 11);
    std::vector<uint8_t> before = frame_copy();
    std::vector<uint8_t> image = numbered_image(16, 12);

    put_image(-6, 195, image.data(), 3);
    put_image(-6, 195, image.data(), 3);
    put_image(101, 60, image.data(), 3);
    std::vector<uint8_t> once = frame_copy();
    EXPECT_NE(once, before);
    EXPECT_EQ(once[row_offset(60) + 25], static_cast<uint8_t>(before[row_offset(60) + 25] ^ image[6]));
    put_image(101, 60, image.data(), 3);
    EXPECT_EQ(frame_copy(), before);
}

TEST(PutImage, ModesOtherThanCopyAndExclusiveOrDrawNothing) {
    screen_machine();
    set_graphics_mode(0);
    std::vector<uint8_t> image = numbered_image(16, 8);
    for (int16_t mode : {0, 2, 4, -1}) {
        put_image(0, 0, image.data(), mode);
        EXPECT_EQ(frame_copy(), std::vector<uint8_t>(pc::frame_buffer_size, 0)) << "mode " << mode;
    }
}

struct GrabCase {
    int x1, y1, x2, y2;
    int width, height, data_bytes, first_column;
};

const GrabCase grab_cases[] = {
    {40, 60, 47, 63, 8, 4, 8, 10},         // the 8 x 4 area under the car mark: 14 bytes in all
    {41, 60, 47, 63, 7, 4, 4, 10},         // width 7: one byte a row from column 41 / 4
    {0, 0, 319, 199, 320, 200, 16000, 0},  // the whole screen
    {316, 199, 319, 199, 4, 1, 1, 79},     // the last byte of the last row
};

void PrintTo(const GrabCase& c, std::ostream* os) {
    *os << "(" << c.x1 << ", " << c.y1 << ") to (" << c.x2 << ", " << c.y2 << ")";
}

class GetImageSizes : public ::testing::TestWithParam<GrabCase> {};

TEST_P(GetImageSizes, HeaderDataAndNothingMore) {
    const GrabCase& c = GetParam();
    screen_machine();
    set_graphics_mode(0);
    uint8_t* frame = pc::frame_buffer();
    for (int i = 0; i < pc::frame_buffer_size; ++i) frame[i] = static_cast<uint8_t>(i * 13 + 5);

    std::vector<uint8_t> buffer(image_header_size + 16000 + 8, 0xEE);
    buffer[4] = 0x12;
    buffer[5] = 0x34;
    get_image(static_cast<int16_t>(c.x1), static_cast<int16_t>(c.y1), static_cast<int16_t>(c.x2),
              static_cast<int16_t>(c.y2), buffer.data());

    EXPECT_EQ(buffer[0] | buffer[1] << 8, c.width);
    EXPECT_EQ(buffer[2] | buffer[3] << 8, c.height);
    EXPECT_EQ(buffer[4], 0x12);  // the reserved bytes are left as they were
    EXPECT_EQ(buffer[5], 0x34);
    int stride = c.width / 4;
    ASSERT_EQ(stride * c.height, c.data_bytes);
    for (int r = 0; r < c.height; ++r)
        for (int i = 0; i < stride; ++i)
            ASSERT_EQ(buffer[image_header_size + r * stride + i], frame[row_offset(c.y1 + r) + c.first_column + i]);
    EXPECT_EQ(buffer[image_header_size + c.data_bytes], 0xEE);
}

INSTANTIATE_TEST_SUITE_P(Rectangles, GetImageSizes, ::testing::ValuesIn(grab_cases));

TEST(GetImage, SavedBackgroundPutBackErasesAMark) {
    screen_machine();
    set_graphics_mode(0);
    paint_screen(1);
    uint8_t saved[14];
    get_image(40, 60, 47, 63, saved);
    std::vector<uint8_t> before = frame_copy();
    std::vector<uint8_t> mark = numbered_image(8, 4);
    put_image(40, 60, mark.data(), 1);
    EXPECT_NE(frame_copy(), before);
    put_image(40, 60, saved, 1);
    EXPECT_EQ(frame_copy(), before);
}

struct PlotCase {
    int x, y, colour;
    int expected;  // the colour found at (x, y) afterwards, -1 when off the screen
};

const PlotCase plot_cases[] = {
    {320, 10, 1, -1}, {10, -1, 1, -1},  {-1, 0, 1, -1}, {0, 200, 1, -1},
    {0, 0, 1, 1},     {319, 199, 2, 2}, {5, 5, 7, 3},   {6, 6, 0x81, 1},  // only the low two bits count
};

TEST(Plot, SetsOnePixelOrNothing) {
    for (const PlotCase& c : plot_cases) {
        screen_machine();
        set_graphics_mode(0);
        paint_screen(0);
        std::vector<uint8_t> before = frame_copy();
        plot(static_cast<int16_t>(c.x), static_cast<int16_t>(c.y), static_cast<int16_t>(c.colour));
        if (c.expected < 0) {
            EXPECT_EQ(frame_copy(), before) << c.x << "," << c.y;
            continue;
        }
        EXPECT_EQ(pixel(c.x, c.y), c.expected) << c.x << "," << c.y;
        int changed = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) changed += pixel(x, y) != 0;
        EXPECT_EQ(changed, 1);
    }
}

TEST(Pen, BlotPaintsAPlusAndLeavesThePen) {
    screen_machine();
    set_graphics_mode(0);
    pen_x = 100;
    pen_y = 50;
    pen_blot();
    EXPECT_EQ(pen_x, 100);
    EXPECT_EQ(pen_y, 50);
    int painted = 0;
    for (int y = 40; y < 60; ++y)
        for (int x = 90; x < 110; ++x) painted += pixel(x, y) != 0;
    EXPECT_EQ(painted, 5);
    const int plus[5][2] = {{100, 50}, {101, 50}, {99, 50}, {100, 49}, {100, 51}};
    for (const auto& p : plus) EXPECT_EQ(pixel(p[0], p[1]), 2) << p[0] << "," << p[1];
}

TEST(Pen, StepMovesThenPlotsInColourTwo) {
    screen_machine();
    set_graphics_mode(0);
    pen_x = 0;
    pen_y = 0;
    pen_step(1, 1);
    pen_step(-2, 0);  // off the screen: the pen moves, nothing is drawn
    EXPECT_EQ(pixel(1, 1), 2);
    EXPECT_EQ(pen_x, -1);
    EXPECT_EQ(pen_y, 1);
}

TEST(Modes, GraphicsModeIsClearedWithTheCursorOffAndPaletteZero) {
    screen_machine();
    display_kind = 1;
    set_graphics_mode(0);
    const pc::VideoState& v = pc::video();
    EXPECT_EQ(v.mode, 4);
    EXPECT_EQ(v.palette, 0);
    EXPECT_EQ(v.background, 0);
    EXPECT_EQ(v.cursor_start, 0x20);
    EXPECT_EQ(v.cursor_end, 0);
    EXPECT_EQ(v.cursor_row, 0);
    EXPECT_EQ(v.cursor_col, 0);
    EXPECT_EQ(frame_copy(), std::vector<uint8_t>(pc::frame_buffer_size, 0));
    EXPECT_EQ(display_kind, 1);  // only the three text-kind operations change it
    EXPECT_EQ(events(), std::vector<std::string>{"mode 4"});
}

TEST(Modes, TextModesAndDisplayKind) {
    screen_machine();
    set_text_40();
    EXPECT_EQ(pc::video().mode, 1);
    EXPECT_EQ(display_kind, 1);
    set_text_80();
    EXPECT_EQ(pc::video().mode, 3);
    EXPECT_EQ(display_kind, 3);
    set_graphics_mode(0);
    mark_graphics();
    EXPECT_EQ(pc::video().mode, 4);
    EXPECT_EQ(display_kind, 4);
    set_text_mode();
    EXPECT_EQ(pc::video().mode, 3);
    EXPECT_EQ(display_kind, 4);
}

TEST(Modes, ClearScreenUsesTheModesFill) {
    screen_machine();
    set_graphics_mode(0);
    paint_screen(2);
    pc::bios_set_cursor_pos(5, 7);
    clear_screen();
    EXPECT_EQ(frame_copy(), std::vector<uint8_t>(pc::frame_buffer_size, 0));
    EXPECT_EQ(pc::video().cursor_row, 0);

    set_text_40();
    pc::bios_set_cursor_pos(3, 3);
    pc::bios_write_char_attr('X', 0x1E, 40 * 25);
    clear_screen();
    const uint8_t* frame = pc::frame_buffer();
    for (int cell = 0; cell < 40 * 25; ++cell) {
        ASSERT_EQ(frame[2 * cell], ' ') << cell;
        ASSERT_EQ(frame[2 * cell + 1], 7) << cell;
    }
    EXPECT_EQ(pc::video().cursor_row, 0);
    EXPECT_EQ(pc::video().cursor_col, 0);
}

TEST(Colours, SetColoursSetsBothRegistersAndIsTraced) {
    screen_machine();
    set_graphics_mode(0);
    set_colours(24, 1);
    EXPECT_EQ(pc::video().background, 24);
    EXPECT_EQ(pc::video().palette, 1);
    set_colours(16, 0);
    EXPECT_EQ(pc::video().background, 16);
    EXPECT_EQ(pc::video().palette, 0);
    EXPECT_EQ(events_of("colours"), (std::vector<std::string>{"colours 24 1", "colours 16 0"}));
}

TEST(Cursor, PositionAndShape) {
    screen_machine();
    set_text_40();
    set_cursor(12, 20);
    EXPECT_EQ(pc::video().cursor_col, 12);
    EXPECT_EQ(pc::video().cursor_row, 20);
    set_cursor_shape(8, 1);
    EXPECT_EQ(pc::video().cursor_start, 8);
    EXPECT_EQ(pc::video().cursor_end, 1);
    set_cursor_shape(0x67, 7);
    EXPECT_EQ(pc::video().cursor_start, 0x67);
}

TEST(Clock, GetTimeReadsTheTimeOfDay) {
    screen_machine("", game_rules, "13:45:07.25");
    int16_t h = 0, m = 0, s = 0, hh = 0;
    get_time(&h, &m, &s, &hh);
    EXPECT_EQ(h, 13);
    EXPECT_EQ(m, 45);
    EXPECT_EQ(s, 7);
    EXPECT_EQ(hh, 25);
}

}  // namespace
