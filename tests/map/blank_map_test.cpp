// SPDX-License-Identifier: GPL-2.0-or-later
// The blank map to print (korvtool blank-map and the page's "Print a blank
// map"): the main map's states numbered, and its outline, borders and coasts
// in ink with land and sea white, from the bundled map and from small maps
// that show the rule.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "map/blank_map.h"
#include "screen/display.h"
#include "screen/picture_codec.h"
#include "tests/support/files.h"

namespace {

constexpr int pixels = blank_map_width * blank_map_height;

// A plain full-screen image, all colour 0 (sea) but for the rectangles of land given.
struct Rect {
    int x1, y1, x2, y2, colour;
};
std::vector<uint8_t> image_of(std::initializer_list<Rect> land) {
    std::vector<uint8_t> image(full_screen_image_size, 0);
    image[0] = blank_map_width & 0xFF;
    image[1] = blank_map_width >> 8;
    image[2] = blank_map_height;
    for (const Rect& r : land)
        for (int y = r.y1; y <= r.y2; ++y)
            for (int x = r.x1; x <= r.x2; ++x)
                image[image_header_size + y * 80 + x / 4] |= static_cast<uint8_t>(r.colour << (6 - 2 * (x % 4)));
    return image;
}

TEST(BlankMap, BordersAndCoastsAreInkLandAndSeaArePaper) {
    // Two states side by side with a border one pixel wide between them.
    std::vector<uint8_t> image = image_of({{100, 50, 149, 99, 1}, {151, 50, 199, 99, 3}});
    static uint8_t outline[pixels];
    ASSERT_EQ(blank_map_outline(image.data(), static_cast<int32_t>(image.size()), outline), 1);
    auto ink = [&](int x, int y) { return outline[y * blank_map_width + x] == 1; };
    EXPECT_TRUE(ink(150, 70)) << "the border";
    EXPECT_TRUE(ink(99, 70)) << "the west coast";
    EXPECT_TRUE(ink(120, 49)) << "the north coast";
    EXPECT_TRUE(ink(200, 99)) << "the east coast";
    EXPECT_FALSE(ink(98, 70)) << "the sea beyond the coast";
    EXPECT_FALSE(ink(120, 70)) << "inside a state";
    EXPECT_FALSE(ink(99, 49)) << "a corner touches land only across";
    EXPECT_FALSE(ink(10, 10));
    int inked = 0;
    for (uint8_t p : outline) inked += p;
    EXPECT_EQ(inked, 2 * 50 + 2 * 99 + 50) << "the coast round both and the border";

    // The same map packed reads the same; a picture of another size is refused.
    std::vector<uint8_t> packed(packed_file_limit);
    int32_t n = pack_picture(image.data(), full_screen_image_size, packed.data(), packed_file_limit);
    ASSERT_GT(n, 0);
    static uint8_t from_packed[pixels];
    ASSERT_EQ(blank_map_outline(packed.data(), n, from_packed), 1);
    EXPECT_EQ(std::memcmp(outline, from_packed, pixels), 0);
    std::vector<uint8_t> small = image;
    small[0] = 160;
    EXPECT_EQ(blank_map_outline(small.data(), static_cast<int32_t>(small.size()), outline), -1);
    EXPECT_EQ(blank_map_outline(packed.data(), n / 2, outline), -1) << "a packed picture cut short";
    EXPECT_EQ(blank_map_outline(packed.data(), 4, outline), -1);
}

TEST(BlankMap, TheBundledMainMapShowsFortyEightStatesNumberedOnTheirLand) {
    std::string map = test_support::read_bytes(std::filesystem::path(KORV_SOURCE_DIR) / "data" / "master" / "krv48");
    static uint8_t outline[pixels];
    ASSERT_EQ(
        blank_map_outline(reinterpret_cast<const uint8_t*>(map.data()), static_cast<int32_t>(map.size()), outline), 1);
    BlankMapLabel labels[state_count];
    ASSERT_EQ(blank_map_labels(labels), 48);
    EXPECT_EQ(labels[0].state, states::alabama);
    EXPECT_EQ(labels[47].number, 48);
    EXPECT_EQ(labels[47].state, states::wyoming);
    for (int i = 0; i < 48; ++i) {
        const BlankMapLabel& l = labels[i];
        EXPECT_NE(l.state, states::alaska);
        EXPECT_NE(l.state, states::hawaii);
        EXPECT_EQ(l.number, i + 1);
        // A number is written on paper inside its state, not on a line.
        EXPECT_EQ(outline[l.at.y * blank_map_width + l.at.x], 0) << state_names[l.state];
    }
    int inked = 0;
    for (uint8_t p : outline) inked += p;
    // Lines, not areas: a few thousand of the 64,000 pixels.
    EXPECT_GT(inked, 3000);
    EXPECT_LT(inked, 16000);
}

}  // namespace
