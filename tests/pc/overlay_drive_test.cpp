// SPDX-License-Identifier: GPL-2.0-or-later
// Drive C of an installed game: the user's layer over the installed disks,
// through the DOS file calls the programs make.
#include <gtest/gtest.h>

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
    EXPECT_GT(pc::dos_free_space(2), 0);
    char dir[64];
    pc::dos_current_dir(0, dir);
    EXPECT_STREQ(dir, "master");
}

}  // namespace
