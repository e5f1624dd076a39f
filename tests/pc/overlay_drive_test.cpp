// SPDX-License-Identifier: GPL-2.0-or-later
// Drive C of an installed game: the user's layer over the installed disks,
// through the DOS file calls the programs make.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "pc/dos_files.h"
#include "pc/overlay_drive.h"
#include "tests/support/files.h"

namespace fs = std::filesystem;

namespace {

class OverlayDrive : public ::testing::Test {
protected:
    void SetUp() override {
        headless::Options o;
        o.embedded = true;
        headless::start(o);
        root = test_support::scratch_directory("overlay_drive_test");
        installed = root / "share";
        user = root / "user";
        fs::create_directories(installed / "master");
        fs::create_directories(installed / "questions");
        test_support::write_bytes(installed / "master" / "menu1", "menu");
        test_support::write_bytes(installed / "questions" / "QUESTION.KRV", "index");
        test_support::write_bytes(installed / "questions" / "RIVERS.QST", "rivers");
        test_support::write_bytes(installed / "questions" / "PARKS.QST", "parks");
        test_support::write_bytes(root / "korvplay", "program");
        pc::overlay::mount(user.string(), installed.string(), {"master"},
                           {{{"master", "korvplay"}, (root / "korvplay").string()}});
    }
    void TearDown() override { pc::overlay::unmount(); }
    static std::string read_host(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string read_dos(const char* name) {
        int h = pc::dos_open(name, pc::open_read);
        if (h < 0) return "<error " + std::to_string(h) + ">";
        char buf[64] = {};
        int n = pc::dos_read(h, buf, sizeof buf);
        pc::dos_close(h);
        return std::string(buf, n > 0 ? n : 0);
    }
    int write_dos(const char* name, const std::string& text, bool create = true) {
        int h = create ? pc::dos_create(name) : pc::dos_open(name, pc::open_write);
        if (h < 0) return h;
        pc::dos_write(h, text.data(), static_cast<uint16_t>(text.size()));
        return pc::dos_close(h);
    }
    std::vector<std::string> listing(const char* pattern) {
        std::vector<std::string> names;
        pc::FindData f;
        for (int rc = pc::dos_find_first(pattern, &f); rc == 0; rc = pc::dos_find_next(&f)) names.push_back(f.name);
        return names;
    }
    fs::path root, installed, user;
};

TEST_F(OverlayDrive, ReadsComeFromTheUsersLayerFirstThenTheInstalledOne) {
    write_dos("..\\questions\\rivers.qst", "mine");
    struct Case {
        const char* name;
        const char* content;
    } cases[] = {
        {"menu1", "menu"},  // the start directory is \MASTER
        {"C:\\MASTER\\MENU1", "menu"},
        {"..\\QUESTIONS\\PARKS.QST", "parks"},
        {"..\\questions\\RIVERS.QST", "mine"},  // the user's set shadows the installed one
        {"korvplay", "program"},                // the installed programs show on the master disk
    };
    for (const auto& c : cases) EXPECT_EQ(read_dos(c.name), c.content) << c.name;
    // The user's copy takes the installed file's name, so one name is listed.
    EXPECT_TRUE(fs::exists(user / "questions" / "RIVERS.QST"));
    EXPECT_EQ(listing("..\\questions\\*.QST"), (std::vector<std::string>{"PARKS.QST", "RIVERS.QST"}));
    EXPECT_EQ(read_host(installed / "questions" / "RIVERS.QST"), "rivers");
}

TEST_F(OverlayDrive, WritingAnInstalledFileInPlaceCopiesItUpFirst) {
    ASSERT_EQ(write_dos("..\\questions\\PARKS.QST", "PA", false), 0);
    EXPECT_EQ(read_dos("..\\questions\\PARKS.QST"), "PArks");
    EXPECT_EQ(read_host(installed / "questions" / "PARKS.QST"), "parks");
}

TEST_F(OverlayDrive, DeletingAnInstalledFileLeavesAWhiteoutThatTheSearchRespects) {
    EXPECT_EQ(pc::dos_delete("..\\questions\\parks.qst"), 0);
    EXPECT_EQ(read_dos("..\\questions\\PARKS.QST").substr(0, 6), "<error");
    EXPECT_EQ(listing("..\\questions\\*.QST"), (std::vector<std::string>{"RIVERS.QST"}));
    EXPECT_EQ(pc::dos_delete("..\\questions\\PARKS.QST"), -pc::dos_file_not_found);
    EXPECT_TRUE(fs::exists(installed / "questions" / "PARKS.QST"));
    // A set saved again under that name is seen again.
    write_dos("..\\questions\\PARKS.QST", "new parks");
    EXPECT_EQ(read_dos("..\\questions\\PARKS.QST"), "new parks");
    EXPECT_EQ(listing("..\\questions\\*.QST"), (std::vector<std::string>{"PARKS.QST", "RIVERS.QST"}));
    // Deleting the user's set that shadowed an installed one hides both.
    EXPECT_EQ(pc::dos_delete("..\\questions\\PARKS.QST"), 0);
    EXPECT_EQ(listing("..\\questions\\*.QST"), (std::vector<std::string>{"RIVERS.QST"}));
}

TEST_F(OverlayDrive, ARenameMovesIntoTheUsersLayerAndHidesTheOldName) {
    write_dos("..\\questions\\NEW.$$$", "fresh");
    EXPECT_EQ(pc::dos_rename("..\\questions\\NEW.$$$", "..\\questions\\RIVERS.QST"), 0);
    EXPECT_EQ(read_dos("..\\questions\\RIVERS.QST"), "fresh");
    EXPECT_EQ(pc::dos_rename("..\\questions\\PARKS.QST", "..\\questions\\GARDENS.QST"), 0);
    EXPECT_EQ(listing("..\\questions\\*.*"), (std::vector<std::string>{"GARDENS.QST", "QUESTION.KRV", "RIVERS.QST"}));
    EXPECT_EQ(read_host(installed / "questions" / "RIVERS.QST"), "rivers");
}

TEST_F(OverlayDrive, NewFilesNeedAnExistingDirectoryAndTheSpaceIsTheUsersLayers) {
    EXPECT_EQ(pc::dos_create("..\\nowhere\\X.QST"), -pc::dos_path_not_found);
    ASSERT_EQ(write_dos("define.kvd", "..\\pictures\\\r\n"), 0);
    EXPECT_TRUE(fs::exists(user / "master" / "define.kvd"));
    EXPECT_EQ(pc::resolve_dos_name("."), (user / "master").string());
    EXPECT_GT(pc::dos_free_space_of(""), 0);
    char dir[64];
    pc::dos_current_dir(0, dir);
    EXPECT_STREQ(dir, "master");
}

// Editing an installed file copies it up first, as a save is made: whole or
// not at all, the user's own (writable, private), never through a link.
TEST_F(OverlayDrive, ACopyUpIsASave) {
#ifdef _WIN32
    GTEST_SKIP()
        << "the installed layer of the Linux install, read-only by POSIX modes; the Windows game is one folder";
#endif
    fs::permissions(installed / "questions" / "RIVERS.QST",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    int h = pc::dos_open("..\\questions\\RIVERS.QST", pc::open_write);
    ASSERT_GE(h, 5);
    pc::dos_close(h);
    fs::path copy = user / "questions" / "RIVERS.QST";
    EXPECT_EQ(read_host(copy), "rivers");
    EXPECT_EQ(fs::status(copy).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(user / "questions").permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(user).permissions(), fs::perms::owner_all);
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(user / "questions")) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, (std::vector<std::string>{"RIVERS.QST"})) << "no scratch file stays";
}

TEST_F(OverlayDrive, AFailedCopyUpLeavesTheInstalledFileInView) {
    // Every scratch name of the copy is taken: the copy cannot be made.
    fs::create_directories(user / "questions");
    for (int n = 0; n < 100; ++n)
        fs::create_directory(user / "questions" / ("PARKS.$" + std::string(n < 10 ? "0" : "") + std::to_string(n)));
    testing::internal::CaptureStderr();
    EXPECT_EQ(pc::dos_open("..\\questions\\PARKS.QST", pc::open_write), -pc::dos_access_denied);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot copy " + (installed / "questions" / "PARKS.QST").string()), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
    EXPECT_FALSE(fs::exists(user / "questions" / "PARKS.QST"));
    EXPECT_EQ(read_dos("..\\questions\\PARKS.QST"), "parks");
}

// A link in the user's layer is never written through, dangling or not: it
// could lead anywhere, the installed tree among them.
TEST_F(OverlayDrive, LinksInTheUsersLayerAreNotWrittenThrough) {
#ifdef _WIN32
    GTEST_SKIP() << "file system links: made by the tests with symlink(), which Windows keeps for administrators";
#endif
    fs::create_directories(user / "questions");
    fs::path elsewhere = root / "elsewhere.qst";
    struct Case {
        const char* what;
        const char* name;
        bool target_exists;
    } cases[] = {{"a dangling link over an installed set", "RIVERS.QST", false},
                 {"a link to a file over an installed set", "PARKS.QST", true}};
    for (const auto& c : cases) {
        std::error_code ec;
        fs::remove(elsewhere, ec);
        if (c.target_exists) test_support::write_bytes(elsewhere, "theirs");
        fs::create_symlink(elsewhere, user / "questions" / c.name);
        std::string dos = std::string("..\\questions\\") + c.name;
        int h = pc::dos_open(dos.c_str(), pc::open_write);
        EXPECT_LT(h, 0) << c.what;
        if (h >= 0) pc::dos_close(h);
        EXPECT_EQ(fs::exists(elsewhere), c.target_exists) << c.what;
        if (c.target_exists) {
            EXPECT_EQ(read_host(elsewhere), "theirs") << c.what;
        }
    }
}

// A folder of the user's layer that is a link is followed: a user who moved
// the sets elsewhere on purpose keeps them there.
TEST_F(OverlayDrive, AFolderLinkInTheUsersLayerIsFollowed) {
#ifdef _WIN32
    GTEST_SKIP() << "file system links: made by the tests with symlink(), which Windows keeps for administrators";
#endif
    fs::path moved = root / "moved-questions";
    fs::create_directories(moved);
    fs::create_directories(user);
    fs::create_directory_symlink(moved, user / "questions");
    ASSERT_EQ(write_dos("..\\questions\\MINE.QST", "mine"), 0);
    EXPECT_EQ(read_host(moved / "MINE.QST"), "mine");
    EXPECT_EQ(listing("..\\questions\\*.QST"), (std::vector<std::string>{"MINE.QST", "PARKS.QST", "RIVERS.QST"}));
}

// A whiteout hides a file in lookups as in listings, whatever its letter case.
TEST_F(OverlayDrive, WhiteoutsMatchWithoutRegardToCaseEverywhere) {
    for (const char* mark : {".wh.rivers.qst", ".WH.Rivers.QST", ".wh.RIVERS.QST"}) {
        fs::create_directories(user / "questions");
        test_support::write_bytes(user / "questions" / mark, "");
        EXPECT_EQ(read_dos("..\\questions\\RIVERS.QST"), "<error -2>") << mark;
        EXPECT_EQ(listing("..\\questions\\*.QST"), (std::vector<std::string>{"PARKS.QST"})) << mark;
        // A new file of the name takes the whiteout away.
        ASSERT_EQ(write_dos("..\\questions\\RIVERS.QST", "new"), 0) << mark;
        EXPECT_EQ(read_dos("..\\questions\\RIVERS.QST"), "new") << mark;
        fs::remove_all(user / "questions");
    }
}

}  // namespace
