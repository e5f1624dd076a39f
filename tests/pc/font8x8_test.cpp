// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <bitset>
#include <cstring>
#include <set>
#include <string>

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

TEST(Font8x8, HighBitIsIgnored) {
    for (int code = 0; code < 128; ++code) {
        EXPECT_EQ(pc::font_glyph(static_cast<uint8_t>(code + 0x80)), pc::font_glyph(static_cast<uint8_t>(code)));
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
