// SPDX-License-Identifier: GPL-2.0-or-later
// Which directory is drive C when a program starts: the start directory
// when it holds the master disk, else the installed disks, else a one-line
// message naming the places looked in and the disk prompt.
#include "hosts/common/drive_c_choice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string read_text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A start directory is the master disk only when it holds, as regular
// files, what the program opens first from it.
TEST(DriveCChoice, AStartDirectoryIsAMasterDiskByTheFilesOpenedFirst) {
#ifdef _WIN32
    GTEST_SKIP() << "file system links: made by the tests with symlink(), which Windows keeps for administrators";
#endif
    fs::path dir = fs::path(KORV_BINARY_DIR) / "drive_c_choice_test";
    fs::path outside = fs::path(KORV_BINARY_DIR) / "drive_c_choice_outside";
    fs::create_directories(outside);
    for (const char* f : {"logo.dat", "auto", "car.pic"}) std::ofstream(outside / f) << "x";
    struct Case {
        const char* what;
        std::vector<std::string> files;    // regular files
        std::vector<std::string> folders;  // directories
        std::vector<std::string> links;    // links to the same name outside
        const char* program;
        bool master;
    } cases[] = {
        {"the game's first files", {"LOGO.DAT", "Auto", "car.pic"}, {}, {}, "korvplay", true},
        {"the game's first files as links", {}, {}, {"logo.dat", "auto", "car.pic"}, "korvplay", true},
        {"a folder Auto in a home directory", {"notes.txt"}, {"Auto"}, {}, "korvplay", false},
        {"one master-disk file alone", {"menu1"}, {}, {}, "korvplay", false},
        {"auto a folder beside the other two", {"logo.dat", "car.pic"}, {"auto"}, {}, "korvplay-free", false},
        {"the editor's first files", {"arrow", "QMENU"}, {}, {}, "quizmake", true},
        {"the game's files are not the editor's", {"logo.dat", "auto", "car.pic"}, {}, {}, "quizmake", false},
        {"the set-up runs where the game runs", {"logo.dat", "auto", "car.pic"}, {}, {}, "korvset", true},
        {"the game program alone is no master disk", {"korvplay"}, {}, {}, "korvset", false},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const auto& f : c.files) std::ofstream(dir / f) << "x";
        for (const auto& f : c.folders) fs::create_directory(dir / f);
        for (const auto& f : c.links) fs::create_symlink(outside / f, dir / f);
        EXPECT_EQ(host::holds_master_disk(dir.string(), c.program), c.master) << c.what;
    }
    fs::remove_all(dir);
    fs::remove_all(outside);
}

TEST(DriveCChoice, NeitherAMasterDiskNorAnInstallationSaysWhereItLooked) {
#ifdef _WIN32
    GTEST_SKIP() << "an installed tree beside the programs is the Linux layout; the Windows game is one folder";
#endif
    fs::path dir = fs::path(KORV_BINARY_DIR) / "drive_c_choice_run";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string command = "cd '" + dir.string() + "' && " + (fs::path(KORV_BINARY_DIR) / "korvplay").string() +
                          " --headless --type '{wait 300}{Esc}' --transcript t.txt 2> err.txt";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::string err = read_text(dir / "err.txt");
    std::string looked_in = fs::weakly_canonical(fs::path(KORV_BINARY_DIR) / ".." / "share" / "korvanto").string();
    EXPECT_EQ(err, "korvplay: no master disk in " + fs::canonical(dir).string() + " and no installed disks in " +
                       looked_in + "\n");
    // The program goes on as before, asking for its disk.
    EXPECT_NE(read_text(dir / "t.txt").find("\"Please place a Master Disk\""), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
