// SPDX-License-Identifier: GPL-2.0-or-later
// The set-up's launchers asked of the virtual PC: DOS's batch file where the
// host has no form of its own, the host's own form where it has.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "hosts/headless/headless_host.h"
#include "pc/dos_files.h"
#include "pc/launchers.h"
#include "tests/support/files.h"
#include "tests/support/watching_host.h"

namespace fs = std::filesystem;

namespace {

TEST(BatchFileText, DriveDirectoryAndProgram) {
    struct Case {
        char drive;
        const char* directory;
        const char* program;
        const char* text;
    } cases[] = {
        {'C', "GAMES\\MAPS", "korvplay", "C:\r\ncd \\GAMES\\MAPS\r\nkorvplay\r\n"},
        {'C', "GAMES\\MAPS", "quizmake", "C:\r\ncd \\GAMES\\MAPS\r\nquizmake\r\n"},
        {'C', "", "korvplay", "C:\r\ncd \\\r\nkorvplay\r\n"},  // the root directory
        {'A', "", "quizmake", "A:\r\ncd \\\r\nquizmake\r\n"},
    };
    for (const auto& c : cases) {
        char out[128];
        int length = pc::batch_file_text(c.drive, c.directory, c.program, out, sizeof out);
        EXPECT_EQ(std::string(out, length > 0 ? length : 0), c.text) << c.directory;
    }
    char small[8];
    EXPECT_EQ(pc::batch_file_text('C', "GAMES", "korvplay", small, sizeof small), -1);
}

// A host whose shell is DOS's: it keeps the virtual PC's own launcher form.
class DosShellHost : public test_support::WatchingHost {
public:
    explicit DosShellHost(pc::Host* inner) : WatchingHost(inner, [] {}) {}
    bool launcher(const pc::LauncherPlace& place, const char* name, const char* program, pc::Launcher* out) override {
        return pc::Host::launcher(place, name, program, out);
    }
};

class DosLauncher : public ::testing::Test {
protected:
    void SetUp() override {
        headless::Options o;
        o.embedded = true;
        headless::start(o);
        root = test_support::scratch_directory("launchers_test");
        pc::map_drive('C', root.string());
    }
    fs::path root;
    pc::Launcher launcher{};
};

TEST_F(DosLauncher, APosixHostAnswersWithAShellScriptWithTheRunBit) {
#ifdef _WIN32
    GTEST_SKIP() << "the POSIX form; the Windows batch file is tested in windows_files_windows_test";
#endif
    ASSERT_TRUE(pc::dos_launcher("korvrun", "korvplay", &launcher));
    EXPECT_STREQ(launcher.file_name, "korvrun");
    EXPECT_TRUE(launcher.runnable);
    EXPECT_EQ(std::string(launcher.text, launcher.length),
              "#!/bin/sh\ncd '" + pc::resolve_dos_name(".") + "' || exit 1\nexec ./korvplay \"$@\"\n");
}

TEST_F(DosLauncher, AHostWithoutAFormOfItsOwnGetsTheBatchFile) {
    DosShellHost dos(pc::host());
    ASSERT_TRUE(pc::dos_launcher("quizrun", "quizmake", &launcher));
    EXPECT_STREQ(launcher.file_name, "quizrun.bat");
    EXPECT_FALSE(launcher.runnable);
    char directory[64];
    pc::dos_current_dir(0, directory);
    EXPECT_EQ(std::string(launcher.text, launcher.length), std::string("C:\r\ncd \\") + directory + "\r\nquizmake\r\n");
}

}  // namespace
