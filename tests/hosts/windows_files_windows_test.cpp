// SPDX-License-Identifier: GPL-2.0-or-later
// The virtual PC's files on a Windows file system, as the hosts give them:
// folders with names beyond ASCII, names listed as they are stored, a rename
// over a file another program holds, files written byte for byte, drive C
// as the root of the start drive and the user's folders.
#include <gtest/gtest.h>

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "hosts/common/host_files.h"
#include "hosts/common/user_places.h"
#include "hosts/headless/headless_host.h"
#include "pc/dos_files.h"
#include "pc/launchers.h"
#include "pc/trace.h"
#include "tests/support/files.h"
#include "tests/support/process_run.h"

namespace fs = std::filesystem;
using test_support::read_bytes;
using test_support::write_bytes;

namespace {

// "Zoë" in UTF-8, as the programs keep it, and as the folder's real name.
const std::string zoe_utf8 = "Zo\xC3\xAB";
const fs::path zoe = fs::path(L"Zo\u00EB");

class WindowsFiles : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = fs::current_path();
        root_ = fs::absolute(test_support::scratch_directory("windows_files"));
        game_ = root_ / zoe / "MASTER";
        fs::create_directories(game_);
        fs::current_path(game_);
        headless::Options o;
        o.embedded = true;
        o.transcript_in_memory = true;
        headless::start(o);
    }
    void TearDown() override { fs::current_path(saved_); }

    int write_dos(const char* name, const std::string& text) {
        int h = pc::dos_create(name);
        if (h < 0) return h;
        pc::dos_write(h, text.data(), static_cast<uint16_t>(text.size()));
        return pc::dos_close(h);
    }
    std::string read_dos(const char* name) {
        int h = pc::dos_open(name, pc::open_read);
        if (h < 0) return "<error " + std::to_string(h) + ">";
        char buf[64] = {};
        int n = pc::dos_read(h, buf, sizeof buf);
        pc::dos_close(h);
        return std::string(buf, n > 0 ? n : 0);
    }
    std::vector<std::string> listing(const char* pattern) {
        std::vector<std::string> names;
        pc::FindData f;
        for (int rc = pc::dos_find_first(pattern, &f); rc == 0; rc = pc::dos_find_next(&f)) names.push_back(f.name);
        return names;
    }

    fs::path saved_, root_, game_;
};

TEST_F(WindowsFiles, AFolderNamedBeyondAsciiHoldsTheGamesFiles) {
    ASSERT_EQ(write_dos("SCORES.DAT", "ten"), 0);
    EXPECT_EQ(read_bytes(game_ / "SCORES.DAT"), "ten");  // in the real folder, by its UTF-16 name
    EXPECT_EQ(read_dos("SCORES.DAT"), "ten");
    EXPECT_EQ(pc::resolve_dos_name("SCORES.DAT"), (game_ / "SCORES.DAT").string());
    EXPECT_NE(pc::resolve_dos_name("SCORES.DAT").find(zoe_utf8), std::string::npos);
    // No folder with the ANSI spelling was made beside it.
    int folders = 0;
    for (const auto& entry : fs::directory_iterator(root_)) folders += entry.is_directory() ? 1 : 0;
    EXPECT_EQ(folders, 1);
}

TEST_F(WindowsFiles, DriveCIsTheRootOfTheStartDrive) {
    EXPECT_EQ(fs::path(pc::resolve_dos_name("\\KORV\\A.TXT")), game_.root_path() / "KORV" / "A.TXT");
    EXPECT_EQ(fs::path(pc::resolve_dos_name("A.TXT")), game_ / "A.TXT");
}

TEST_F(WindowsFiles, NamesAreGivenAsStoredNotAsTyped) {
    write_bytes(game_ / "RIVERS.QST", "rivers");
    EXPECT_EQ(fs::path(pc::resolve_dos_name("rivers.qst")).filename().string(), "RIVERS.QST");
    EXPECT_EQ(listing("*.qst"), std::vector<std::string>{"RIVERS.QST"});
    // Written again by another spelling, the file keeps its name.
    ASSERT_EQ(write_dos("Rivers.Qst", "new"), 0);
    std::vector<std::string> stored;
    for (const auto& entry : fs::directory_iterator(game_)) stored.push_back(entry.path().filename().string());
    EXPECT_EQ(stored, std::vector<std::string>{"RIVERS.QST"});
    EXPECT_EQ(read_dos("RIVERS.QST"), "new");
}

// Another program holds the file as a virus scanner does: reading, and
// sharing neither writing nor deleting.
HANDLE hold(const fs::path& file) {
    return CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
}

TEST_F(WindowsFiles, ARenameOverAHeldFileWaitsUntilItIsLetGo) {
    write_bytes(game_ / "SET.QST", "old");
    write_bytes(game_ / "SET.$$$", "new");
    HANDLE h = hold(game_ / "SET.QST");
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    std::error_code once;
    fs::rename(game_ / "SET.$$$", game_ / "SET.QST", once);
    ASSERT_TRUE(once) << "this file system lets a held file be replaced: nothing to wait for";
    std::thread scanner([h] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        CloseHandle(h);
    });
    EXPECT_EQ(pc::dos_rename("SET.$$$", "SET.QST"), 0);
    scanner.join();
    EXPECT_EQ(read_bytes(game_ / "SET.QST"), "new");
    EXPECT_FALSE(fs::exists(game_ / "SET.$$$"));
}

TEST_F(WindowsFiles, ARenameOverAFileHeldTooLongFailsAndKeepsBoth) {
    write_bytes(game_ / "SET.QST", "old");
    write_bytes(game_ / "SET.$$$", "new");
    HANDLE h = hold(game_ / "SET.QST");
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(pc::dos_rename("SET.$$$", "SET.QST"), -pc::dos_access_denied);
    auto waited = std::chrono::steady_clock::now() - start;
    CloseHandle(h);
    EXPECT_GE(waited, std::chrono::milliseconds(host::rename_patience_ms));
    EXPECT_EQ(read_bytes(game_ / "SET.QST"), "old");
    EXPECT_EQ(read_bytes(game_ / "SET.$$$"), "new");
}

TEST_F(WindowsFiles, TranscriptsAndFilesAreWrittenByteForByte) {
    fs::path transcript = game_ / "t.txt";
    pc::trace_to_file(transcript.string().c_str());
    pc::trace("one");
    pc::trace("two");
    pc::trace_to_file(nullptr);
    EXPECT_EQ(read_bytes(transcript), "0 one\n0 two\n");
    ASSERT_EQ(write_dos("LINES.TXT", "a\nb\r\n"), 0);
    EXPECT_EQ(read_bytes(game_ / "LINES.TXT"), "a\nb\r\n");
}

TEST_F(WindowsFiles, LaunchersAreBatchFilesOnTheGamesOwnDrive) {
    pc::Launcher launcher;
    ASSERT_TRUE(pc::dos_launcher("korvrun", "korvplay", &launcher));
    EXPECT_STREQ(launcher.file_name, "korvrun.bat");
    EXPECT_FALSE(launcher.runnable);
    std::string text(launcher.text, static_cast<size_t>(launcher.length));
    // The drive, cd to the folder, the program: each line ending in CR LF.
    std::string drive = game_.root_name().string();
    ASSERT_EQ(text.substr(0, 4), drive + "\r\n");
    ASSERT_EQ(text.substr(4, 4), "cd \\");
    size_t end = text.find("\r\n", 4);
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(text.substr(end), "\r\nkorvplay\r\n");
    // The folder named beyond ASCII is named so that cmd.exe reads it in any code page.
    fs::path named = drive + text.substr(7, end - 7);
    for (char c : text) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << text;
    EXPECT_TRUE(fs::equivalent(named, game_)) << named.string();
}

std::string roaming_app_data() {
    PWSTR wide = nullptr;
    EXPECT_EQ(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &wide), S_OK);
    fs::path p(wide);
    CoTaskMemFree(wide);
    return p.string();
}

TEST(WindowsPlaces, UserFilesGoToAppDataUnlessAnotherFolderIsGiven) {
    std::string app_data = (fs::path(roaming_app_data()) / "korvanto").string();
    std::string given = "C:\\Users\\" + zoe_utf8 + "\\data";
    struct Case {
        const char* xdg;
        std::string expected;
    } cases[] = {
        {given.c_str(), given + "\\korvanto"},
        {nullptr, app_data},
        {"", app_data},
        {"relative\\dir", app_data},  // not absolute: ignored
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::user_data_directory(c.xdg, nullptr), c.expected) << (c.xdg ? c.xdg : "(none)");
        EXPECT_EQ(host::user_config_directory(c.xdg, nullptr), c.expected) << (c.xdg ? c.xdg : "(none)");
    }
}

// The programs themselves in a game folder and with a settings folder whose
// names go beyond ASCII, named on their command line and in the environment.
TEST(WindowsPlaces, ProgramsRunInAFolderNamedBeyondAscii) {
    fs::path dir = fs::absolute(test_support::scratch_directory("windows_places")) / zoe;
    fs::path game = dir / "MASTER";
    fs::create_directories(game);
    for (const auto& entry : fs::directory_iterator(fs::path(KORV_SOURCE_DIR) / "data" / "master"))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), game / entry.path().filename());
    fs::path settings = dir / "settings";
    ASSERT_TRUE(SetEnvironmentVariableW(L"XDG_CONFIG_HOME", settings.c_str()));
    test_support::ProcessRun config =
        test_support::run_process(game, test_support::built_program("quizmake"), {"--print-config"});
    SetEnvironmentVariableW(L"XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(config.exit_code, 0);
    EXPECT_EQ(config.output, (settings / "korvanto" / "korvanto.conf").string() + "\n");

    fs::path transcript = dir / "run.txt";
    int code =
        test_support::run_process(game, test_support::built_program("korvplay"),
                                  {"--headless", "--type", "{wait 300}{Esc}", "--transcript", transcript.string()})
            .exit_code;
    EXPECT_EQ(code, 0);
    std::string text = read_bytes(transcript);
    EXPECT_NE(text.find("load \"logo.dat\" 16006 0 -> 1"), std::string::npos) << text.substr(0, 400);
    EXPECT_EQ(text.find("Please place a Master Disk"), std::string::npos);
}

}  // namespace
