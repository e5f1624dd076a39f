// SPDX-License-Identifier: GPL-2.0-or-later
// Scratch files: a name of each save's own, made exclusively, and a delete
// that leaves another running program's scratch file alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hosts/common/host_files.h"
#include "hosts/headless/headless_host.h"
#include "pc/dos_files.h"
#include "pc/trace.h"
#include "tests/support/files.h"

namespace fs = std::filesystem;

namespace {

class ScratchFiles : public ::testing::Test {
protected:
    void SetUp() override {
        headless::Options o;
        o.embedded = true;
        headless::start(o);
        disk = test_support::scratch_directory("scratch_files_test") / "Disk";
        fs::create_directories(disk);
        pc::map_drive('B', disk.string());
    }
    fs::path disk;
};

TEST_F(ScratchFiles, ANewFileIsMadeOnlyWhereNothingIs) {
#ifdef _WIN32
    GTEST_SKIP() << "file system links: made by the tests with symlink(), which Windows keeps for administrators";
#endif
    test_support::write_bytes(disk / "taken.qst", "old");
    fs::create_symlink(disk / "nowhere", disk / "LINK.QST");
    fs::create_directory(disk / "DIR.QST");
    struct Case {
        const char* name;
        int result;  // -error, or 0 for a handle
    } cases[] = {
        {"B:TAKEN.QST", -pc::dos_file_exists},  // another letter case is the same file
        {"B:LINK.QST", -pc::dos_file_exists},   // a dangling link is not followed
        {"B:DIR.QST", -pc::dos_file_exists},
        {"B:FREE.QST", 0},
    };
    for (const auto& c : cases) {
        int h = pc::dos_create_new(c.name);
        if (c.result == 0) {
            EXPECT_GE(h, 5) << c.name;
            pc::dos_close(h);
        } else {
            EXPECT_EQ(h, c.result) << c.name;
        }
    }
    EXPECT_EQ(test_support::read_bytes(disk / "taken.qst"), "old");
    EXPECT_FALSE(fs::exists(disk / "nowhere"));
}

TEST_F(ScratchFiles, EverySaveGetsAScratchNameOfItsOwn) {
    struct Case {
        const char* final_name;
        const char* first;
        const char* second;
    } cases[] = {
        {"B:MAPS.QST", "B:MAPS.$00", "B:MAPS.$01"},
        {"B:QUESTION.KRV", "B:QUESTION.$00", "B:QUESTION.$01"},
        {"B:korvrun", "B:korvrun.$00", "B:korvrun.$01"},  // no extension: the whole name is the stem
    };
    for (const auto& c : cases) {
        char a[pc::scratch_name_size], b[pc::scratch_name_size];
        int ha = pc::dos_create_scratch(c.final_name, a);
        int hb = pc::dos_create_scratch(c.final_name, b);
        ASSERT_GE(ha, 5);
        ASSERT_GE(hb, 5);
        EXPECT_STREQ(a, c.first);
        EXPECT_STREQ(b, c.second);
        EXPECT_TRUE(pc::is_scratch_name(a));
        pc::dos_close(ha);
        pc::dos_close(hb);
        pc::dos_delete(a);
        pc::dos_delete(b);
    }
    // A name whose every scratch name is taken cannot be saved.
    for (int n = 0; n < 100; ++n)
        fs::create_directory(disk / ("FULL.$" + std::string(n < 10 ? "0" : "") + std::to_string(n)));
    char c[pc::scratch_name_size];
    EXPECT_EQ(pc::dos_create_scratch("B:FULL.QST", c), -pc::dos_file_exists);
}

TEST_F(ScratchFiles, TheScratchPattern) {
    struct Case {
        const char* name;
        bool scratch;
    } cases[] = {{"MAPS.$00", true},  {"B:q\\maps.$99", true}, {"MAPS.$$$", false}, {"MAPS.$0", false},
                 {"MAPS.$0A", false}, {"MAPS.QST", false},     {".$00", false},     {"B:\\.$00", false}};
    for (const auto& c : cases) EXPECT_EQ(pc::is_scratch_name(c.name), c.scratch) << c.name;
}

// Another program writing its save holds the scratch file's directory; until
// it renames its file, a delete of it (a starting editor's clean-up) is
// refused and the file stays. Scratch files nobody writes are removed.
TEST_F(ScratchFiles, AnotherProgramsScratchFileStaysWhileItIsWriting) {
    test_support::write_bytes(disk / "MAPS.$00", "another editor's save");
    int other = -1;
    ASSERT_TRUE(host::hold_directory(disk.string(), false, &other));  // the other program's shared hold
    EXPECT_EQ(pc::dos_delete("B:MAPS.$00"), -pc::dos_sharing_violation);
    EXPECT_TRUE(fs::exists(disk / "MAPS.$00"));
    // Ordinary files are deleted as ever.
    test_support::write_bytes(disk / "OLD.QST", "x");
    EXPECT_EQ(pc::dos_delete("B:OLD.QST"), 0);
    host::release_directory(other);
    EXPECT_EQ(pc::dos_delete("B:MAPS.$00"), 0);
    EXPECT_FALSE(fs::exists(disk / "MAPS.$00"));
}

TEST_F(ScratchFiles, AProgramsOwnScratchFileIsItsToDeleteAndHoldsTheDirectoryUntilThen) {
    char mine[pc::scratch_name_size];
    int h = pc::dos_create_scratch("B:MAPS.QST", mine);
    ASSERT_GE(h, 5);
    pc::dos_close(h);
    // While the scratch file is this program's, a clean-up elsewhere cannot take the directory.
    int cleanup = -1;
    EXPECT_FALSE(host::hold_directory(disk.string(), true, &cleanup));
    EXPECT_EQ(pc::dos_delete(mine), 0);
    EXPECT_TRUE(host::hold_directory(disk.string(), true, &cleanup));
    host::release_directory(cleanup);
    // Renamed, it is the file written and holds nothing any more.
    h = pc::dos_create_scratch("B:MAPS.QST", mine);
    pc::dos_write(h, "set", 3);
    pc::dos_close(h);
    EXPECT_EQ(pc::dos_rename(mine, "B:MAPS.QST"), 0);
    EXPECT_TRUE(host::hold_directory(disk.string(), true, &cleanup));
    host::release_directory(cleanup);
    EXPECT_EQ(test_support::read_bytes(disk / "MAPS.QST"), "set");
}

}  // namespace
