// SPDX-License-Identifier: GPL-2.0-or-later
// korvtool's picture conversion: PNG to plain or packed picture files and
// back, in the CGA colours of a background value and palette.
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "hosts/common/png_file.h"
#include "pc/rgb.h"
#include "tools/korvtool/picture_convert.h"

namespace {

namespace fs = std::filesystem;
using korvtool::PictureColours;
using korvtool::PictureFormat;

fs::path scratch_dir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path dir = fs::path(KORV_BINARY_DIR) / "test_scratch" / "picture_convert" / info->name();
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

struct Pixels {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;
};

Pixels read_png_pixels(const fs::path& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    Pixels p;
    if (!png_image_begin_read_from_file(&png, path.string().c_str())) return p;
    png.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, bytes.data(), 0, nullptr)) return p;
    p.width = static_cast<int>(png.width);
    p.height = static_cast<int>(png.height);
    for (size_t i = 0; i + 2 < bytes.size(); i += 3)
        p.rgb.push_back(static_cast<uint32_t>(bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2]));
    return p;
}

// A PNG drawn in the four given RGB values by a pattern of colour numbers.
Pixels draw(int width, int height, const std::array<uint32_t, 4>& values, int (*colour_at)(int x, int y)) {
    Pixels p{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) p.rgb.push_back(values[colour_at(x, y) & 3]);
    return p;
}

void save(const Pixels& p, const fs::path& path) {
    pc::RgbImage image;
    image.width = p.width;
    image.height = p.height;
    image.pixels = p.rgb;
    ASSERT_TRUE(host::write_png(image, path.string().c_str()));
}

// Large flat areas with a detailed strip, as a title picture might be.
int flat_areas(int x, int y) {
    if (y >= 90 && y < 100) return (x * 7 + y * 3) % 4;
    return (x < 160 ? 1 : 2) + (y < 100 ? 0 : 1);
}

// Noise: hardly ever three equal bytes in a row, so nearly all literals.
int fine_detail(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return static_cast<int>((h >> 15) & 3);
}

struct ColoursCase {
    int background, palette;
    std::array<uint32_t, 4> values;
};

TEST(PictureColours, ComeFromTheScreenRenderer) {
    const ColoursCase cases[] = {
        {16, 0, {0x000000, 0x55FF55, 0xFF5555, 0xFFFF55}},  // the maps
        {24, 1, {0x555555, 0x55FFFF, 0xFF55FF, 0xFFFFFF}},  // the menus
        {7, 0, {0xAAAAAA, 0x00AA00, 0xAA0000, 0xAA5500}},   // the logo
        {1, 1, {0x0000AA, 0x00AAAA, 0xAA00AA, 0xAAAAAA}},
    };
    for (const ColoursCase& c : cases) {
        EXPECT_EQ(korvtool::colour_values(PictureColours{c.background, c.palette}), c.values)
            << c.background << "," << c.palette;
    }
}

TEST(PictureColours, ParsedFromTheOption) {
    PictureColours colours;
    std::string error;
    ASSERT_TRUE(korvtool::parse_colours("24,1", &colours, &error));
    EXPECT_EQ(colours.background, 24);
    EXPECT_EQ(colours.palette, 1);
    for (const char* bad : {"32,0", "16,2", "16", "a,b", "16,0x"}) {
        EXPECT_FALSE(korvtool::parse_colours(bad, &colours, &error)) << bad;
        EXPECT_NE(error.find("BG,PAL"), std::string::npos);
    }
}

struct RoundTripCase {
    const char* name;
    int width, height;
    int (*pattern)(int, int);
    bool plain;
    PictureColours colours;
};

class PictureRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(PictureRoundTrip, GivesBackTheSamePixels) {
    const RoundTripCase& c = GetParam();
    fs::path dir = scratch_dir();
    Pixels original = draw(c.width, c.height, korvtool::colour_values(c.colours), c.pattern);
    save(original, dir / "in.png");
    std::string error;
    ASSERT_TRUE(korvtool::png_to_picture_file((dir / "in.png").string(), (dir / "picture").string(), c.plain, c.colours,
                                              &error))
        << error;
    std::vector<uint8_t> file;
    ASSERT_TRUE(korvtool::read_whole_file((dir / "picture").string(), &file, &error));
    EXPECT_EQ(korvtool::looks_plain(file), c.plain);
    // Shown the way the header tells, without a format flag.
    ASSERT_TRUE(korvtool::picture_file_to_png((dir / "picture").string(), (dir / "out.png").string(),
                                              PictureFormat::detect, c.colours, &error))
        << error;
    Pixels back = read_png_pixels(dir / "out.png");
    EXPECT_EQ(back.width, c.width);
    EXPECT_EQ(back.height, c.height);
    EXPECT_TRUE(back.rgb == original.rgb);
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureRoundTrip,
                         ::testing::Values(RoundTripCase{"FullScreenPacked", 320, 200, flat_areas, false, {16, 0}},
                                           RoundTripCase{"FullScreenPlain", 320, 200, fine_detail, true, {24, 1}},
                                           RoundTripCase{"SmallPacked", 16, 6, fine_detail, false, {7, 0}},
                                           RoundTripCase{"SmallPlain", 8, 4, flat_areas, true, {16, 0}}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(PackCommand, FlatFullScreenPictureIsWellUnderHalfTheSize) {
    fs::path dir = scratch_dir();
    PictureColours colours;
    save(draw(320, 200, korvtool::colour_values(colours), flat_areas), dir / "in.png");
    std::string error;
    ASSERT_TRUE(
        korvtool::png_to_picture_file((dir / "in.png").string(), (dir / "S7.pac").string(), false, colours, &error));
    auto size = fs::file_size(dir / "S7.pac");
    EXPECT_LT(size, 16006u / 4) << "packed to " << size << " bytes";
    std::vector<uint8_t> file;
    ASSERT_TRUE(korvtool::read_whole_file((dir / "S7.pac").string(), &file, &error));
    EXPECT_EQ(file[0] | file[1] << 8, 0);
    EXPECT_EQ(file[2] | file[3] << 8, 16006);
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 4, file.begin() + 10), (std::vector<uint8_t>{0x40, 1, 200, 0, 0, 0}));
}

struct RefusalCase {
    const char* name;
    int width, height;
    int (*pattern)(int, int);
    bool plain;
    bool stray_pixel;
    const char* message;
};

class PackRefuses : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(PackRefuses, WithAMessageAndNoFile) {
    const RefusalCase& c = GetParam();
    fs::path dir = scratch_dir();
    PictureColours colours;
    Pixels p = draw(c.width, c.height, korvtool::colour_values(colours), c.pattern);
    if (c.stray_pixel) p.rgb[3 * c.width + 5] = 0x0000AA;  // blue is not in palette 0
    save(p, dir / "in.png");
    std::string error;
    EXPECT_FALSE(
        korvtool::png_to_picture_file((dir / "in.png").string(), (dir / "out").string(), c.plain, colours, &error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(dir / "out"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PackRefuses,
    ::testing::Values(RefusalCase{"WidthNotAMultipleOfFour", 318, 200, flat_areas, false, false, "multiple of 4"},
                      RefusalCase{"WiderThanTheScreen", 324, 10, flat_areas, true, false, "at most 320x200"},
                      RefusalCase{"OtherColour", 40, 10, flat_areas, false, true, "pixel (5, 3) is #0000AA"},
                      RefusalCase{"TooDetailedToPack", 320, 200, fine_detail, false, false, "too detailed"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(ShowCommand, DamagedPackedPictureIsRefused) {
    fs::path dir = scratch_dir();
    std::string error;
    // A full-screen length whose single run ends far short of it.
    ASSERT_TRUE(korvtool::write_whole_file((dir / "bad.pac").string(),
                                           {0, 0, 0x86, 0x3E, 0x40, 1, 200, 0, 0, 0, 0xFF, 1}, &error));
    EXPECT_FALSE(korvtool::picture_file_to_png((dir / "bad.pac").string(), (dir / "out.png").string(),
                                               PictureFormat::detect, PictureColours{}, &error));
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
}

}  // namespace
