// SPDX-License-Identifier: GPL-2.0-or-later
// Packed pictures: the unpacker's items and length rule, damaged data, and
// the packer that the tools use.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "screen/display.h"
#include "screen/picture_codec.h"
#include "screen/pictures.h"

namespace {

constexpr uint8_t guard = 0xEE;
const std::vector<uint8_t> header6 = {8, 0, 2, 0, 0xAB, 0xCD};  // an 8x2 image header

// A packed file: 2 unread bytes, the unpacked length, the image header, the items.
std::vector<uint8_t> packed_file(int length, const std::vector<uint8_t>& items) {
    std::vector<uint8_t> p = {0x12, 0x34, static_cast<uint8_t>(length & 0xFF), static_cast<uint8_t>(length >> 8)};
    p.insert(p.end(), header6.begin(), header6.end());
    p.insert(p.end(), items.begin(), items.end());
    return p;
}

struct UnpackCase {
    const char* name;
    std::vector<uint8_t> items;
    std::vector<uint8_t> expanded;
};

class UnpackItems : public ::testing::TestWithParam<UnpackCase> {};

TEST_P(UnpackItems, ExpandAfterTheCopiedHeader) {
    const UnpackCase& c = GetParam();
    std::vector<uint8_t> packed = packed_file(6 + static_cast<int>(c.expanded.size()), c.items);
    std::vector<uint8_t> image(256, guard);
    ASSERT_EQ(unpack_picture_sized(packed.data(), static_cast<int32_t>(packed.size()), image.data(), 256), 1);
    EXPECT_EQ(std::vector<uint8_t>(image.begin(), image.begin() + 6), header6);
    EXPECT_EQ(std::vector<uint8_t>(image.begin() + 6, image.begin() + 6 + c.expanded.size()), c.expanded);
    EXPECT_EQ(image[6 + c.expanded.size()], guard);
}

INSTANTIATE_TEST_SUITE_P(Examples, UnpackItems,
                         ::testing::Values(UnpackCase{"RunOfSix", {0x83, 0x55}, std::vector<uint8_t>(6, 0x55)},
                                           UnpackCase{"LiteralOfThree", {0x02, 0x11, 0x22, 0x33}, {0x11, 0x22, 0x33}},
                                           UnpackCase{"ShortestRun", {0x80, 0x00}, {0, 0, 0}},
                                           UnpackCase{"LongestRun", {0xFF, 0x07}, std::vector<uint8_t>(130, 0x07)},
                                           UnpackCase{"RunThenLiteral", {0x81, 0x09, 0x00, 0x42}, {9, 9, 9, 9, 0x42}}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(UnpackPicture, LastItemIsExpandedWholePastTheLength) {
    // 84 literal bytes bring the count from 6 to 90, below the length 100;
    // the 20-byte run then goes on to 110.
    std::vector<uint8_t> items = {83};
    for (int i = 0; i < 84; ++i) items.push_back(static_cast<uint8_t>(i));
    items.push_back(0x80 + 17);
    items.push_back(0x66);
    items.push_back(0x80);  // a further item that must not be expanded
    items.push_back(0x99);
    std::vector<uint8_t> packed = packed_file(100, items);
    std::vector<uint8_t> image(200, guard);
    ASSERT_EQ(unpack_picture_sized(packed.data(), static_cast<int32_t>(packed.size()), image.data(), 200), 1);
    EXPECT_EQ(image[89], 83);
    for (int i = 90; i < 110; ++i) EXPECT_EQ(image[i], 0x66) << i;
    EXPECT_EQ(image[110], guard);
}

TEST(UnpackPicture, FullScreenBuffersOfTheLoader) {
    std::vector<uint8_t> packed(full_screen_image_size, 0);
    std::vector<uint8_t> items;
    for (int left = 16000; left > 0; left -= 125) items.insert(items.end(), {0x80 + 122, 0x3C});
    std::vector<uint8_t> file = packed_file(16006, items);
    std::copy(file.begin(), file.end(), packed.begin());
    std::vector<uint8_t> image(full_screen_image_size, 0);
    // Both buffers of the picture loader are full-screen size.
    ASSERT_EQ(unpack_picture_sized(packed.data(), full_screen_image_size, image.data(), full_screen_image_size), 1);
    EXPECT_EQ(image[6], 0x3C);
    EXPECT_EQ(image[16005], 0x3C);
}

// Damaged data: the unpacker must fail without touching anything beyond the
// image buffer it was given (the guard bytes behind it) and without reading
// past the packed data (the fuzz target checks that under the sanitizers).
struct DamagedCase {
    const char* name;
    int length;
    std::vector<uint8_t> items;
    int image_size;
};

class DamagedPacking : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedPacking, FailsInsideTheBuffers) {
    const DamagedCase& c = GetParam();
    std::vector<uint8_t> packed = packed_file(c.length, c.items);
    std::vector<uint8_t> image(c.image_size + 256, guard);
    EXPECT_EQ(unpack_picture_sized(packed.data(), static_cast<int32_t>(packed.size()), image.data(), c.image_size), -1);
    for (size_t i = c.image_size; i < image.size(); ++i) ASSERT_EQ(image[i], guard) << "written at " << i;
}

std::vector<uint8_t> runs(int count, uint8_t control) {
    std::vector<uint8_t> items;
    for (int i = 0; i < count; ++i) items.insert(items.end(), {control, 0x11});
    return items;
}

std::vector<uint8_t> with(std::vector<uint8_t> items, const std::vector<uint8_t>& more) {
    items.insert(items.end(), more.begin(), more.end());
    return items;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedPacking,
    ::testing::Values(
        // 123 runs of 130 fill 6..15996; the last run of 130 would reach 16126.
        DamagedCase{"RunPastFullScreen", 16006, runs(124, 0xFF), 16006},
        DamagedCase{"LiteralPastFullScreen", 16006, with(runs(123, 0xFF), std::vector<uint8_t>(129, 0x7F)), 16006},
        DamagedCase{"LengthAboveFullScreen", 0xFFFF, runs(600, 0xFF), 16006},
        DamagedCase{"RunPastASmallBuffer", 40, {0xFF, 0x01}, 40},
        DamagedCase{"EndsBeforeItsLength", 100, {0x83, 0x55}, 200},
        DamagedCase{"NoItemsAtAll", 7, {}, 200},
        DamagedCase{"LiteralCutShort", 100, {0x7F, 1, 2, 3}, 200},
        DamagedCase{"RunWithoutItsByte", 100, {0x85}, 200}),
    [](const auto& param_info) { return std::string(param_info.param.name); });
// clang-format on

TEST(UnpackPicture, DataShorterThanItsHeaderFails) {
    std::vector<uint8_t> packed = {0, 0, 6, 0, 8};
    std::vector<uint8_t> image(16, guard);
    EXPECT_EQ(unpack_picture_sized(packed.data(), 5, image.data(), 16), -1);
}

// The packer against the unpacker on images that exercise every item size.
std::vector<uint8_t> image_of(const std::vector<uint8_t>& rows) {
    std::vector<uint8_t> image = {
        static_cast<uint8_t>(rows.size() * 4 & 0xFF), static_cast<uint8_t>(rows.size() * 4 >> 8), 1, 0, 0, 0};
    image.insert(image.end(), rows.begin(), rows.end());
    return image;
}

std::vector<uint8_t> repeated(int count, uint8_t value) { return std::vector<uint8_t>(count, value); }

std::vector<uint8_t> counting(int count) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<uint8_t>(i * 7 + 1));
    return bytes;
}

TEST(PackPicture, UnpacksToTheSameImage) {
    // clang-format off
    const std::vector<std::vector<uint8_t>> bodies = {
        repeated(1, 5),
        repeated(2, 5),
        repeated(3, 5),
        repeated(130, 5),
        repeated(131, 5),
        repeated(133, 5),
        counting(128),
        counting(129),
        counting(300),
        with(with(counting(5), repeated(2, 9)), with(repeated(3, 4), counting(1))),
    };
    // clang-format on
    for (size_t i = 0; i < bodies.size(); ++i) {
        std::vector<uint8_t> image = image_of(bodies[i]);
        std::vector<uint8_t> packed(packed_file_limit);
        int32_t size = pack_picture(image.data(), static_cast<int32_t>(image.size()), packed.data(), packed_file_limit);
        ASSERT_GT(size, 0) << "body " << i;
        EXPECT_EQ(packed[0], 0);
        EXPECT_EQ(packed[1], 0);
        EXPECT_EQ(packed[2] | packed[3] << 8, static_cast<int>(image.size()));
        std::vector<uint8_t> back(image.size() + 130, guard);
        ASSERT_EQ(unpack_picture_sized(packed.data(), size, back.data(), static_cast<int32_t>(back.size())), 1);
        back.resize(image.size());
        EXPECT_EQ(back, image) << "body " << i;
    }
}

TEST(PackPicture, RunsAndLiteralsTakeTheirShortestForm) {
    // 131 equal bytes: one run of 130 and a literal of 1 (2 + 2 bytes).
    std::vector<uint8_t> image = image_of(repeated(131, 5));
    std::vector<uint8_t> packed(packed_file_limit);
    ASSERT_EQ(pack_picture(image.data(), static_cast<int32_t>(image.size()), packed.data(), packed_file_limit),
              packed_header_size + 4);
    EXPECT_EQ(std::vector<uint8_t>(packed.begin() + 10, packed.begin() + 14), (std::vector<uint8_t>{0xFF, 5, 0x00, 5}));
    // 129 different bytes: a literal of 128 and one of 1.
    image = image_of(counting(129));
    ASSERT_EQ(pack_picture(image.data(), static_cast<int32_t>(image.size()), packed.data(), packed_file_limit),
              packed_header_size + 129 + 2);
    EXPECT_EQ(packed[10], 0x7F);
    EXPECT_EQ(packed[10 + 129], 0x00);
}

TEST(PackPicture, FullScreenOfFlatAreasPacksSmall) {
    std::vector<uint8_t> image = {0x40, 0x01, 200, 0, 0, 0};
    for (int y = 0; y < 200; ++y)
        for (int b = 0; b < 80; ++b) image.push_back(y < 100 ? (b < 40 ? 0x00 : 0x55) : (b < 20 ? 0xAA : 0xFF));
    std::vector<uint8_t> packed(packed_file_limit);
    int32_t size = pack_picture(image.data(), static_cast<int32_t>(image.size()), packed.data(), packed_file_limit);
    ASSERT_GT(size, 0);
    EXPECT_LT(size, 16006 / 4);
}

TEST(PackPicture, TooDetailedForAPackedFileIsRefused) {
    // Bytes that never repeat three times pack as literals, 129 bytes per 128.
    std::vector<uint8_t> image = {0x40, 0x01, 200, 0, 0, 0};
    for (int i = 0; i < 16000; ++i) image.push_back(static_cast<uint8_t>(i * 37 + (i >> 8)));
    std::vector<uint8_t> packed(packed_file_limit + 200, guard);
    EXPECT_EQ(pack_picture(image.data(), static_cast<int32_t>(image.size()), packed.data(), packed_file_limit), -1);
    for (size_t i = packed_file_limit; i < packed.size(); ++i) ASSERT_EQ(packed[i], guard);
}

}  // namespace
