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

namespace fs = std::filesystem;

namespace {

std::string read_text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(DriveCChoice, AMasterDiskIsKnownByItsOwnFiles) {
    fs::path dir = fs::path(KORV_BINARY_DIR) / "drive_c_choice_test";
    struct Case {
        const char* file;
        bool program_counts;
        bool master;
    } cases[] = {
        {"MENU1", false, true},     {"krv48", false, true},   {"qmenu", false, true},     {"define.kvd", false, false},
        {"korvplay", false, false}, {"korvplay", true, true}, {"notes.txt", true, false},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / c.file) << "x";
        EXPECT_EQ(host::holds_master_disk(dir.string(), c.program_counts), c.master) << c.file;
    }
    fs::remove_all(dir);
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
