// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <bitset>
#include <cstring>
#include <set>
#include <string>

#include "pc/font8x8_upper.h"
#include "pc/video.h"

namespace pc {
const char* const* font_art_rows();
}

namespace {

std::string glyph_key(uint8_t code) { return std::string(reinterpret_cast<const char*>(pc::font_glyph(code)), 8); }

int row_width(uint8_t code, int row) { return static_cast<int>(std::bitset<8>(pc::font_glyph(code)[row]).count()); }

int lowest_lit_row(uint8_t code) {
    for (int row = 7; row >= 0; --row) {
        if (pc::font_glyph(code)[row] != 0) return row;
    }
    return -1;
}

TEST(Font8x8, ArtIsEightPixelRowsAndMatchesTheBytes) {
    const char* const* art = pc::font_art_rows();
    for (int code = 0; code < 128; ++code) {
        const uint8_t* glyph = pc::font_glyph(static_cast<uint8_t>(code));
        for (int row = 0; row < 8; ++row) {
            const char* picture = art[code * 8 + row];
            ASSERT_EQ(std::strlen(picture), 8u) << "code " << code << " row " << row;
            uint8_t bits = 0;
            for (int col = 0; col < 8; ++col) {
                ASSERT_TRUE(picture[col] == '#' || picture[col] == '.') << "code " << code << " row " << row;
                if (picture[col] == '#') bits |= static_cast<uint8_t>(0x80 >> col);
            }
            EXPECT_EQ(glyph[row], bits) << "code " << code << " row " << row;
        }
    }
}

// The upper half of the character ROM (code page 437): pictures that match
// the bytes, every code but the no-break space drawn, and no two alike.
TEST(Font8x8, TheUpperHalfIsPicturesOfItsOwn) {
    const char* const* art = pc::upper_font_art_rows();
    std::set<std::string> seen;
    for (int code = 0x80; code < 0x100; ++code) {
        const uint8_t* glyph = pc::font_glyph(static_cast<uint8_t>(code));
        for (int row = 0; row < 8; ++row) {
            const char* picture = art[(code - 0x80) * 8 + row];
            ASSERT_EQ(std::strlen(picture), 8u) << "code " << code << " row " << row;
            uint8_t bits = 0;
            for (int col = 0; col < 8; ++col) {
                ASSERT_TRUE(picture[col] == '#' || picture[col] == '.') << "code " << code << " row " << row;
                if (picture[col] == '#') bits |= static_cast<uint8_t>(0x80 >> col);
            }
            EXPECT_EQ(glyph[row], bits) << "code " << code << " row " << row;
        }
        if (code == 0xFF) {
            EXPECT_EQ(glyph_key(0xFF), std::string(8, '\0'));
            continue;
        }
        EXPECT_GE(lowest_lit_row(static_cast<uint8_t>(code)), 0) << "code " << code << " is empty";
        EXPECT_TRUE(seen.insert(glyph_key(static_cast<uint8_t>(code))).second) << "code " << code << " repeats a glyph";
    }
}

// The box-drawing codes reach the cell's edge exactly where their lines
// are, so that cells side by side join: a single line is columns 3-4 at the
// top and bottom edges and row 4 at the sides; a double line is columns 1-2
// and 5-6, or rows 3 and 5.
TEST(Font8x8, BoxLinesMeetTheirNeighbours) {
    struct Box {
        int code;
        int up, down, left, right;  // 0 none, 1 single, 2 double
    } boxes[] = {
        {0xB3, 1, 1, 0, 0}, {0xB4, 1, 1, 1, 0}, {0xB5, 1, 1, 2, 0}, {0xB6, 2, 2, 1, 0}, {0xB7, 0, 2, 1, 0},
        {0xB8, 0, 1, 2, 0}, {0xB9, 2, 2, 2, 0}, {0xBA, 2, 2, 0, 0}, {0xBB, 0, 2, 2, 0}, {0xBC, 2, 0, 2, 0},
        {0xBD, 2, 0, 1, 0}, {0xBE, 1, 0, 2, 0}, {0xBF, 0, 1, 1, 0}, {0xC0, 1, 0, 0, 1}, {0xC1, 1, 0, 1, 1},
        {0xC2, 0, 1, 1, 1}, {0xC3, 1, 1, 0, 1}, {0xC4, 0, 0, 1, 1}, {0xC5, 1, 1, 1, 1}, {0xC6, 1, 1, 0, 2},
        {0xC7, 2, 2, 0, 1}, {0xC8, 2, 0, 0, 2}, {0xC9, 0, 2, 0, 2}, {0xCA, 2, 0, 2, 2}, {0xCB, 0, 2, 2, 2},
        {0xCC, 2, 2, 0, 2}, {0xCD, 0, 0, 2, 2}, {0xCE, 2, 2, 2, 2}, {0xCF, 1, 0, 2, 2}, {0xD0, 2, 0, 1, 1},
        {0xD1, 0, 1, 2, 2}, {0xD2, 0, 2, 1, 1}, {0xD3, 2, 0, 0, 1}, {0xD4, 1, 0, 0, 2}, {0xD5, 0, 1, 0, 2},
        {0xD6, 0, 2, 0, 1}, {0xD7, 2, 2, 1, 1}, {0xD8, 1, 1, 2, 2}, {0xD9, 1, 0, 1, 0}, {0xDA, 0, 1, 0, 1},
    };
    // The pixels of an edge, as a string of '#' and '.' (top and bottom left to right, sides top down).
    const std::string across[] = {"........", "...##...", ".##..##."};
    const std::string down[] = {"........", "....#...", "...#.#.."};
    for (const Box& b : boxes) {
        const uint8_t* g = pc::font_glyph(static_cast<uint8_t>(b.code));
        auto pixel = [&](int row, int col) { return ((g[row] >> (7 - col)) & 1) ? '#' : '.'; };
        std::string top, bottom, left, right;
        for (int i = 0; i < 8; ++i) {
            top += pixel(0, i);
            bottom += pixel(7, i);
            left += pixel(i, 0);
            right += pixel(i, 7);
        }
        EXPECT_EQ(top, across[b.up]) << "code " << b.code;
        EXPECT_EQ(bottom, across[b.down]) << "code " << b.code;
        EXPECT_EQ(left, down[b.left]) << "code " << b.code;
        EXPECT_EQ(right, down[b.right]) << "code " << b.code;
    }
}

TEST(Font8x8, BlankCodesAreEmptyAndPrintablesDistinct) {
    EXPECT_EQ(glyph_key(0x00), std::string(8, '\0'));
    EXPECT_EQ(glyph_key(' '), std::string(8, '\0'));
    std::set<std::string> seen;
    for (int code = 0x21; code <= 0x7E; ++code) {
        EXPECT_GE(lowest_lit_row(static_cast<uint8_t>(code)), 0) << "code " << code << " is empty";
        EXPECT_TRUE(seen.insert(glyph_key(static_cast<uint8_t>(code))).second) << "code " << code << " repeats a glyph";
    }
}

// Adjacent cells must not run together: the right-hand column stays dark in
// every printable character but the underscore, which joins up on purpose.
TEST(Font8x8, PrintablesLeaveTheLastColumnDark) {
    for (int code = 0x21; code <= 0x7E; ++code) {
        if (code == '_') continue;
        for (int row = 0; row < 8; ++row) {
            EXPECT_EQ(pc::font_glyph(static_cast<uint8_t>(code))[row] & 0x01, 0) << "code " << code << " row " << row;
        }
    }
}

TEST(Font8x8, LetterShapes) {
    EXPECT_LT(row_width('A', 0), row_width('A', 4));  // a peak above the crossbar

    const int baseline = lowest_lit_row('a');
    EXPECT_EQ(baseline, 6);
    for (char letter : {'b', 'c', 'x', 'A', 'Z', '0'}) {
        EXPECT_EQ(lowest_lit_row(static_cast<uint8_t>(letter)), baseline) << letter;
    }
    for (char letter : {'g', 'j', 'p', 'q', 'y'}) {
        EXPECT_GT(lowest_lit_row(static_cast<uint8_t>(letter)), baseline) << letter << " lacks a descender";
    }
}

}  // namespace
