// SPDX-License-Identifier: GPL-2.0-or-later
// The disk prompt, the floppy drive test and the locations file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "picture_test_fixture.h"
#include "screen/keys.h"
#include "screen/locations_file.h"
#include "screen/pictures.h"

namespace {

// The text lines the prompt drew at (col, row), in the transcript's form.
std::vector<std::string> texts_at(int col, int row) {
    std::string prefix = "text " + std::to_string(col) + " " + std::to_string(row) + " ";
    std::vector<std::string> found;
    for (const std::string& line : pc::trace_lines()) {
        auto at = line.find(prefix);
        if (at != std::string::npos && at == line.find(' ') + 1) found.push_back(line.substr(line.rfind(" \"") + 1));
    }
    return found;
}

struct PromptCase {
    const char* name;
    int16_t kind;
    const char* picture;
    const char* question;
    const char* keys;
    const char* disk_line;
    const char* drive_line;
    int16_t result;
};

class DiskPrompt : public PictureDiskTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(DiskPrompt, NamesTheDiskAndDriveAndWaitsForAKey) {
    const PromptCase& c = GetParam();
    start(c.keys);
    std::strcpy(picture_path, c.picture);
    std::strcpy(question_path, c.question);
    EXPECT_EQ(disk_prompt(c.kind), c.result);
    EXPECT_EQ(texts_at(10, 6), std::vector<std::string>{pc::quoted(c.disk_line)});
    EXPECT_EQ(texts_at(15, 8), std::vector<std::string>{pc::quoted(c.drive_line)});
    EXPECT_EQ(texts_at(10, 10), std::vector<std::string>{"\"Hit any key to continue\""});
    EXPECT_EQ(key_waiting(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, DiskPrompt,
                         ::testing::Values(PromptCase{"PictureDiskInB", disk_picture, "B:", "", "x",
                                                      "Please place a Picture Disk", "in drive B", 1},
                                           PromptCase{"MasterDiskIsTheCurrentDrive", disk_master, "B:", "A:", "{Enter}",
                                                      "Please place a Master Disk", "in drive C", 1},
                                           PromptCase{"QuestionDiskFromItsPath", disk_question, "B:", "A:\\QUIZ\\",
                                                      "{Esc}", "Please place a Question Disk", "in drive A", 0},
                                           // A location without a drive letter lies on the master disk's drive.
                                           PromptCase{"PathWithoutDriveLetter", disk_picture, "PICS\\", "", "x",
                                                      "Please place a Picture Disk", "in drive C", 1},
                                           PromptCase{"EmptyPath", disk_question, "B:", "", "x",
                                                      "Please place a Question Disk", "in drive C", 1}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(PictureDiskTest, PromptStaysOnTheScreenAfterEscape) {
    start("{Esc}");
    std::vector<uint8_t> before = frame_copy();
    EXPECT_EQ(disk_prompt(disk_picture), 0);
    std::vector<uint8_t> after = frame_copy();
    // Rows 48-55 (text row 6) hold the first line now.
    bool drawn = false;
    for (int y = 48; y < 56; ++y)
        for (int b = 20; b < 80; ++b)
            drawn |= after[(y & 1) * 8192 + 80 * (y / 2) + b] != before[(y & 1) * 8192 + 80 * (y / 2) + b];
    EXPECT_TRUE(drawn);
}

TEST_F(PictureDiskTest, PromptForOtherKindsShowsNothing) {
    start("x");
    for (int16_t kind : {0, 4, -1}) {
        EXPECT_EQ(disk_prompt(kind), 0) << kind;
    }
    EXPECT_TRUE(lines_with("text ").empty());
    EXPECT_EQ(key_waiting(), 0) << "the scripted key was never asked for";
}

TEST_F(PictureDiskTest, EditorPromptKnowsOnlyMasterAndQuestionDisks) {
    start("xy");
    program_rules = editor_rules;
    std::strcpy(question_path, "A:");
    EXPECT_EQ(disk_prompt(disk_picture), 0);
    EXPECT_FALSE(prompt_shown());
    EXPECT_EQ(disk_prompt(disk_question), 1);
    EXPECT_EQ(texts_at(15, 8), std::vector<std::string>{"\"in drive A\""});
    EXPECT_EQ(disk_prompt(disk_master), 1);
    EXPECT_EQ(texts_at(10, 6).back(), "\"Please place a Master Disk\"");
}

struct DriveCase {
    const char* name;
    int16_t drive;
    const char* mapped_letter;  // nullptr: nothing mapped
    bool directory_exists;
    int16_t result;
};

class DriveReady : public PictureDiskTest, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(DriveReady, ReadyWhenTheDriveIsAnExistingDirectory) {
    const DriveCase& c = GetParam();
    if (c.mapped_letter) {
        auto dir = root / "floppy";
        if (c.directory_exists) std::filesystem::create_directories(dir);
        pc::map_drive(c.mapped_letter[0], dir.string());
    }
    EXPECT_EQ(drive_ready(c.drive), c.result);
}

INSTANTIATE_TEST_SUITE_P(Cases, DriveReady,
                         ::testing::Values(DriveCase{"HardDiskIsNotTested", 2, nullptr, false, 0},
                                           DriveCase{"UnmappedDriveD", 3, nullptr, false, 0},
                                           DriveCase{"EmptyDriveA", 0, nullptr, false, -1},
                                           DriveCase{"DriveBWithADisk", 1, "B", true, 0},
                                           DriveCase{"DriveBMappedToNothing", 1, "B", false, -1},
                                           DriveCase{"OnlyItsOwnLetterCounts", 0, "B", true, -1}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

struct LocationsCase {
    const char* name;
    std::string content;  // "-" for no file at all
    const char* picture;
    const char* question;
};

class LocationsFile : public PictureDiskTest, public ::testing::WithParamInterface<LocationsCase> {};

TEST_P(LocationsFile, GivesTwoBoundedPaths) {
    const LocationsCase& c = GetParam();
    if (c.content != "-") write_file(master / "define.kvd", std::vector<uint8_t>(c.content.begin(), c.content.end()));
    std::strcpy(picture_path, "OLD:");
    std::strcpy(question_path, "OLD:");
    read_locations_file();
    EXPECT_STREQ(picture_path, c.picture);
    EXPECT_STREQ(question_path, c.question);
}

const std::string forty = "B:\\" + std::string(37, 'P');
const std::string cut_30 = forty.substr(0, 30);
const std::string cut_29 = forty.substr(0, 29);
const std::string both_long = forty + "\r\n" + forty + "\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, LocationsFile,
    ::testing::Values(LocationsCase{"AsTheSetUpWritesIt", "B:\r\nC:\\KORV\\QUIZ\\\r\n", "B:", "C:\\KORV\\QUIZ\\"},
                      LocationsCase{"MissingFile", "-", "", ""}, LocationsCase{"EmptyFile", "", "", ""},
                      LocationsCase{"OneWord", "B:\r\n", "B:", ""},
                      LocationsCase{"AnyBlanksAndExtraWords", "  \tA:\\PICS\\ \n\n B: C:\r\n", "A:\\PICS\\", "B:"},
                      LocationsCase{"NoLineEnd", "A: B:", "A:", "B:"},
                      LocationsCase{"CtrlZEndsTheText",
                                    "A:\r\n\x1A"
                                    "B:\r\n",
                                    "A:", ""},
                      LocationsCase{"LongWordsAreCut", both_long, cut_30.c_str(), cut_29.c_str()}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
