// SPDX-License-Identifier: GPL-2.0-or-later
// The file loader, full-screen pictures and the logo on the headless PC.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "picture_test_fixture.h"
#include "screen/keys.h"
#include "screen/picture_codec.h"
#include "screen/pictures.h"

#include <sys/stat.h>

namespace {

std::vector<uint8_t> numbered_bytes(int count) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<uint8_t>(i + 1));
    return bytes;
}

// A full-screen image: bands of colour, so that every row differs from a
// cleared screen.
std::vector<uint8_t> full_screen_image() {
    std::vector<uint8_t> image = {0x40, 0x01, 200, 0, 0, 0};
    for (int y = 0; y < 200; ++y)
        for (int b = 0; b < 80; ++b) image.push_back(static_cast<uint8_t>(0x55 * (1 + (y / 10 + b / 20) % 3)));
    return image;
}

std::vector<uint8_t> packed_of(const std::vector<uint8_t>& image) {
    std::vector<uint8_t> packed(packed_file_limit);
    int32_t size = pack_picture(image.data(), static_cast<int32_t>(image.size()), packed.data(), packed_file_limit);
    packed.resize(static_cast<size_t>(size));
    return packed;
}

// What the frame buffer holds after an image of 320x200 is drawn at (0, 0).
std::vector<uint8_t> frame_of(const std::vector<uint8_t>& image) {
    std::vector<uint8_t> frame(pc::frame_buffer_size, 0);
    for (int y = 0; y < 200; ++y)
        std::copy_n(image.begin() + 6 + 80 * y, 80, frame.begin() + (y & 1) * 8192 + 80 * (y / 2));
    return frame;
}

enum class DriveB { unmapped, empty, holding_the_file };

struct LoadCase {
    const char* name;
    const char* file;
    int16_t kind;
    DriveB drive_b;
    const char* keys;
    int16_t result;
    bool prompt;
};

class LoadFile : public PictureDiskTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadFile, OpensOrPromptsOnce) {
    const LoadCase& c = GetParam();
    start(c.keys);
    write_file(master / "part", numbered_bytes(100));
    if (c.drive_b != DriveB::unmapped) pc::map_drive('B', make_drive_dir("floppy_b").string());
    if (c.drive_b == DriveB::holding_the_file) write_file(root / "floppy_b" / "S7.pac", numbered_bytes(100));
    std::strcpy(picture_path, "B:");

    std::vector<uint8_t> buffer(64, 0xEE);
    EXPECT_EQ(load_file(buffer.data(), 14, c.file, c.kind), c.result);
    EXPECT_EQ(prompt_shown(), c.prompt);
    if (c.result == 1) {
        EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 14), numbered_bytes(14));
        EXPECT_EQ(buffer[14], 0xEE);
    }
    EXPECT_EQ(key_waiting(), 0) << "the prompt's key is taken, and no key without a prompt";
    std::string traced =
        "load " + pc::quoted(c.file) + " 14 " + std::to_string(c.kind) + " -> " + std::to_string(c.result);
    EXPECT_EQ(lines_with("load "), std::vector<std::string>{traced});
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadFile,
    ::testing::Values(
        LoadCase{"ReadsOnlySizeBytes", "part", disk_master, DriveB::unmapped, "", 1, false},
        LoadCase{"MissingWithoutDiskFails", "missing", disk_none, DriveB::unmapped, "", -1, false},
        LoadCase{"EmptyDriveBFailsWithoutPrompt", "B:S7.pac", disk_picture, DriveB::unmapped, "", -1, false},
        LoadCase{"OtherDiskInDriveBPromptsOnce", "B:S7.pac", disk_picture, DriveB::empty, "x", -1, true},
        LoadCase{"EscapeAtThePromptFails", "menu1", disk_master, DriveB::unmapped, "{Esc}", -1, true},
        LoadCase{"FileOnDriveB", "b:s7.PAC", disk_picture, DriveB::holding_the_file, "", 1, false},
        // Only A and B are tested before the open: D goes on to the prompt.
        LoadCase{"OtherDrivesAreNotTested", "D:S7.pac", disk_question, DriveB::unmapped, "x", -1, true},
        LoadCase{"KindOutsideOneToThreeFailsSilently", "missing", 4, DriveB::unmapped, "", -1, false}),
    [](const auto& param_info) { return std::string(param_info.param.name); });
// clang-format on

class ShowPicture : public PictureDiskTest {};

TEST_F(ShowPicture, PlainAndPackedPicturesCoverTheScreen) {
    std::vector<uint8_t> image = full_screen_image();
    write_file(master / "menu1", image);
    write_file(master / "car.pic", packed_of(image));
    for (auto [name, packed] : {std::pair{"menu1", 0}, std::pair{"car.pic", 1}}) {
        SCOPED_TRACE(name);
        pc::video().frame[5] = 0x99;
        EXPECT_EQ(show_picture(name, 24, 1, static_cast<int16_t>(packed), disk_none), 1);
        EXPECT_EQ(frame_copy(), frame_of(image));
        EXPECT_EQ(pc::video().background, 24);
        EXPECT_EQ(pc::video().palette, 1);
        EXPECT_EQ(lines_with("picture " + pc::quoted(name)).back(), "picture " + pc::quoted(name) + " -> 1");
    }
}

TEST_F(ShowPicture, SmallPictureCoversOnlyItsCorner) {
    // 8x2 pixels: two bytes a row on rows 0 and 1; the clear removed the rest.
    write_file(master / "small", {8, 0, 2, 0, 0, 0, 0x1B, 0xE4, 0xFF, 0x55});
    pc::video().frame[100] = 0x77;
    EXPECT_EQ(show_picture("small", 16, 0, 0, disk_none), 1);
    std::vector<uint8_t> expected(pc::frame_buffer_size, 0);
    expected[0] = 0x1B;
    expected[1] = 0xE4;
    expected[8192] = 0xFF;
    expected[8193] = 0x55;
    EXPECT_EQ(frame_copy(), expected);
}

struct BadPictureCase {
    const char* name;
    std::vector<uint8_t> file;
    int16_t packed;
};

class ShowPictureFails : public PictureDiskTest, public ::testing::WithParamInterface<BadPictureCase> {};

TEST_P(ShowPictureFails, LeavesTheScreenAsItWas) {
    const BadPictureCase& c = GetParam();
    if (!c.file.empty()) write_file(master / "bad.pic", c.file);
    set_colours(24, 1);
    for (int i = 0; i < pc::frame_buffer_size; i += 7) pc::video().frame[i] = static_cast<uint8_t>(i);
    std::vector<uint8_t> before = frame_copy();
    EXPECT_EQ(show_picture("bad.pic", 16, 0, c.packed, disk_none), -1);
    EXPECT_EQ(frame_copy(), before);
    EXPECT_EQ(pc::video().background, 24);
    EXPECT_EQ(pc::video().palette, 1);
    EXPECT_FALSE(prompt_shown());
    EXPECT_EQ(lines_with("picture ").back(), "picture \"bad.pic\" -> -1");
}

std::vector<uint8_t> truncated(std::vector<uint8_t> bytes, size_t size) {
    bytes.resize(size);
    return bytes;
}

std::vector<uint8_t> plain_header(int width, int height) {
    std::vector<uint8_t> bytes = {static_cast<uint8_t>(width),
                                  static_cast<uint8_t>(width >> 8),
                                  static_cast<uint8_t>(height),
                                  static_cast<uint8_t>(height >> 8),
                                  0,
                                  0};
    bytes.resize(16006, 0x55);
    return bytes;
}

// A length of 16006 whose runs of 130 go on to 16126.
std::vector<uint8_t> packing_past_full_screen() {
    std::vector<uint8_t> bytes = {0, 0, 0x86, 0x3E, 0x40, 0x01, 200, 0, 0, 0};
    for (int i = 0; i < 124; ++i) bytes.insert(bytes.end(), {0xFF, 0x1B});
    return bytes;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ShowPictureFails,
    ::testing::Values(
        BadPictureCase{"MissingFile", {}, 0},
        BadPictureCase{"PackedFileCutShort", truncated(packed_of(full_screen_image()), 300), 1},
        BadPictureCase{"PackedPastFullScreen", packing_past_full_screen(), 1},
        BadPictureCase{"PackedRowsPastTheBuffer", packed_of(plain_header(320, 400)), 1},
        BadPictureCase{"PlainRowsPastTheBuffer", plain_header(640, 200), 0},
        // The rows must be in the bytes read, not only in the buffer: what an
        // earlier picture left there is not part of this one.
        BadPictureCase{"PlainFileOneByteShort", truncated(plain_header(320, 200), 16005), 0},
        BadPictureCase{"PlainHeaderOnly", truncated(plain_header(320, 200), 6), 0},
        BadPictureCase{"PlainOneByte", {0x40}, 0},
        BadPictureCase{"PackedLengthShorterThanItsRows", packed_of(truncated(plain_header(320, 200), 1006)), 1}),
    // clang-format on
    [](const auto& param_info) { return std::string(param_info.param.name); });

// The small images are read into buffers of their own size (the arrow 71
// bytes, the car mark 14, the compass 854) and drawn from there with the
// width and height of their own header: an image whose rows would reach past
// what was read is a failed load, and the buffer keeps what it held.
struct SmallImageCase {
    const char* name;
    std::vector<uint8_t> file;  // empty: no file
    int16_t result;
};

std::vector<uint8_t> small_image(int width, int height, size_t size) {
    std::vector<uint8_t> bytes = {static_cast<uint8_t>(width),
                                  static_cast<uint8_t>(width >> 8),
                                  static_cast<uint8_t>(height),
                                  static_cast<uint8_t>(height >> 8),
                                  0,
                                  0};
    bytes.resize(size, 0x5A);
    return bytes;
}

class LoadImage : public PictureDiskTest, public ::testing::WithParamInterface<SmallImageCase> {};

TEST_P(LoadImage, KeepsToTheBytesRead) {
    const SmallImageCase& c = GetParam();
    if (!c.file.empty()) write_file(master / "auto", c.file);
    // Exactly the size the game gives the car mark, so that the sanitizer
    // sees any step past it.
    std::vector<uint8_t> buffer(14, 0xEE);
    EXPECT_EQ(load_image(buffer.data(), 14, "auto", disk_none), c.result);
    if (c.result == 1) {
        EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + std::min<size_t>(14, c.file.size()), c.file.begin()));
        put_image(100, 100, buffer.data(), 1);
        put_image(316, 198, buffer.data(), 3);
    } else {
        EXPECT_EQ(buffer, std::vector<uint8_t>(14, 0xEE));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadImage,
                         ::testing::Values(SmallImageCase{"TheCarMark", small_image(8, 4, 14), 1},
                                           SmallImageCase{"ALongerFileIsReadUpToTheBuffer", small_image(8, 4, 100), 1},
                                           SmallImageCase{"ASmallerImage", small_image(4, 2, 8), 1},
                                           SmallImageCase{"NothingToDraw", small_image(0, 0, 6), 1},
                                           SmallImageCase{"Missing", {}, -1}, SmallImageCase{"OneByte", {8}, -1},
                                           SmallImageCase{"HeaderCutShort", {8, 0, 4, 0, 0}, -1},
                                           SmallImageCase{"OneByteShort", small_image(8, 4, 13), -1},
                                           SmallImageCase{"RowsPastTheBuffer", small_image(16, 4, 14), -1},
                                           SmallImageCase{"HeaderSayingVeryLarge", small_image(0xFFFF, 0xFFFF, 14), -1},
                                           SmallImageCase{"AllOnes", std::vector<uint8_t>(14, 0xFF), -1}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

class ImageFiles : public PictureDiskTest {};

TEST_F(ImageFiles, AnImageThatIsADirectoryOrAFifoIsMissing) {
    std::filesystem::create_directory(master / "arrow");
    ASSERT_EQ(mkfifo((master / "nsew.pic").c_str(), 0644), 0);
    uint8_t buffer[71] = {};
    EXPECT_EQ(load_image(buffer, 71, "arrow", disk_none), -1);
    EXPECT_EQ(load_image(buffer, 71, "nsew.pic", disk_none), -1);
}

class ShowLogo : public PictureDiskTest {};

// clang-format off
const std::vector<int> logo_frequencies = {
    720, 32767, 480, 540, 600, 640, 720, 32767, 480, 32767, 480, 32767, 800, 32767,
    640, 720, 800, 900, 960, 32767, 480, 32767, 480, 32767, 640, 32767, 720, 640,
    600, 540, 600, 32767, 640, 600, 540, 480, 540, 32767, 600, 540, 480, 450};
// clang-format on

std::vector<std::string> logo_tones(size_t count) {
    std::vector<std::string> tones;
    for (size_t i = 0; i < count; ++i)
        tones.push_back("tone " + std::to_string(logo_frequencies[i]) + (i < 38 ? " 10" : " 15"));
    return tones;
}

TEST_F(ShowLogo, ShowsThePictureAndPlaysAllNotes) {
    write_file(master / "logo.dat", packed_of(full_screen_image()));
    show_logo();
    EXPECT_EQ(frame_copy(), frame_of(full_screen_image()));
    EXPECT_EQ(pc::video().background, 7);
    EXPECT_EQ(pc::video().palette, 0);
    std::vector<std::string> expected = logo_tones(42);
    expected.push_back("tone 480 75");
    EXPECT_EQ(lines_with("tone "), expected);
}

TEST_F(ShowLogo, MissingLogoAsksForNoDiskAndTheNotesStillPlay) {
    show_logo();
    EXPECT_FALSE(prompt_shown());
    EXPECT_EQ(lines_with("picture "), std::vector<std::string>{"picture \"logo.dat\" -> -1"});
    EXPECT_EQ(lines_with("tone ").size(), 43u);
}

TEST_F(ShowLogo, KeyStopsTheNotesAndStaysInTheBuffer) {
    // The key comes 0.45 s in, during the fifth note (notes 1-4 last 0.1 s each).
    start("{wait 45}q");
    show_logo();
    EXPECT_EQ(lines_with("tone "), logo_tones(5));
    ASSERT_EQ(key_waiting(), 1);
    EXPECT_EQ(get_key(0), 'q');
}

}  // namespace
