// SPDX-License-Identifier: GPL-2.0-or-later
// korvset run headless as a user runs it: keys typed on the form, the
// define.kvd it leaves checked byte for byte, and what the transcript shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/setup/korvset_run.h"

namespace {

using namespace setup_test;

// Folders in the way of every scratch name a save of stem could use.
void take_every_scratch_name(const fs::path& dir, const std::string& stem) {
    for (int n = 0; n < 100; ++n) fs::create_directory(dir / (stem + ".$" + (n < 10 ? "0" : "") + std::to_string(n)));
}

class KorvsetForm : public ::testing::Test {
protected:
    void SetUp() override {
        game = scratch.path() / "game";
        fs::create_directories(game);
        write_bytes(game / "korvplay", "");
    }
    std::string saved() { return read_bytes(game / "define.kvd"); }
    bool shows(const SetupRun& run, const std::string& line) {
        return std::find(run.transcript.begin(), run.transcript.end(), line) != run.transcript.end();
    }
    ScratchDir scratch;
    fs::path game;
};

TEST_F(KorvsetForm, TypedLocationsAreSavedWithCrLf) {
    SetupRun run = run_korvset(game, "A:{Enter}B:{Esc}");
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(saved(), std::string("A:\r\nB:\r\n", 8));
    // The screen is left as the other programs leave it.
    ASSERT_GE(run.transcript.size(), 2u);
    EXPECT_EQ(run.transcript[run.transcript.size() - 2], "mode 3");
    EXPECT_EQ(run.transcript.back(), "exit 0");
}

struct KeyCase {
    const char* what;
    const char* old_file;  // nullptr: no define.kvd at the start
    const char* keys;
    const char* saved;
};

const KeyCase key_cases[] = {
    {"B becomes B\\", nullptr, "B{Esc}", "B\\\r\n\\\r\n"},
    {"an empty location is saved as \\", nullptr, "{Esc}", "\\\r\n\\\r\n"},
    {"a location ending in a backslash stays", nullptr, "C:\\GAMES\\{Enter}A:{Esc}", "C:\\GAMES\\\r\nA:\r\n"},
    {"Enter on the question location goes back to the picture", nullptr, "A{Enter}B{Enter}C{Esc}", "C\\\r\nB\\\r\n"},
    {"Down moves like Enter", nullptr, "A{Down}B{Down}C{Esc}", "C\\\r\nB\\\r\n"},
    {"Up does nothing", nullptr, "A{Up}B{Esc}", "AB\\\r\n\\\r\n"},
    {"typing inside overwrites", nullptr, "ABC{Left}{Left}X{Esc}", "AXC\\\r\n\\\r\n"},
    {"Left stops at the start", nullptr, "AB{Left}{Left}{Left}X{Esc}", "XB\\\r\n\\\r\n"},
    {"Right stops at the end", nullptr, "AB{Left}{Right}{Right}C{Esc}", "ABC\\\r\n\\\r\n"},
    {"Delete at the end does nothing", nullptr, "AB{Del}C{Esc}", "ABC\\\r\n\\\r\n"},
    {"Delete on one character empties the location", nullptr, "A{Left}{Del}B{Esc}", "B\\\r\n\\\r\n"},
    {"Delete inside closes the gap", nullptr, "ABC{Left}{Left}{Del}{Esc}", "AC\\\r\n\\\r\n"},
    {"Delete of the last character moves the cursor left", nullptr, "ABC{Left}{Del}X{Esc}", "AX\\\r\n\\\r\n"},
    {"Insert at the end does nothing", nullptr, "AB{Ins}C{Esc}", "ABC\\\r\n\\\r\n"},
    {"Insert puts a space under the cursor", nullptr, "AB{Left}{Ins}X{Esc}", "AXB\\\r\n\\\r\n"},
    {"Backspace and other control characters do nothing", nullptr, "AB{Bksp}{Tab}{Ctrl-D}{Alt-S}{F12}C{Esc}",
     "ABC\\\r\n\\\r\n"},
    {"the old locations are edited", "A:\\PICS\\\r\nB:\r\n", "{Right}{Right}{Right}X{Esc}", "A:\\XICS\\\r\nB:\r\n"},
    {"words are read across white space", "  A:\\P\\ \t\n\n  B:\\Q\\  \r\n", "{Esc}", "A:\\P\\\r\nB:\\Q\\\r\n"},
    {"a missing second word starts empty", "A:\r\n", "{Esc}", "A:\r\n\\\r\n"},
    {"an old file is completed", "A\r\nB\r\n", "{Esc}", "A\\\r\nB\\\r\n"},
};

TEST_F(KorvsetForm, EditingKeys) {
    for (const KeyCase& c : key_cases) {
        std::error_code ec;
        fs::remove(game / "define.kvd", ec);
        if (c.old_file) write_bytes(game / "define.kvd", c.old_file);
        SetupRun run = run_korvset(game, c.keys);
        EXPECT_EQ(run.exit_code, 0) << c.what;
        EXPECT_EQ(saved(), c.saved) << c.what;
    }
}

TEST_F(KorvsetForm, RunningTwiceWithoutChangesLeavesTheFileUnchanged) {
    ASSERT_EQ(run_korvset(game, "C:\\GAMES\\MAPS{Enter}B{Esc}").exit_code, 0);
    std::string first = saved();
    EXPECT_EQ(first, "C:\\GAMES\\MAPS\\\r\nB\\\r\n");
    ASSERT_EQ(run_korvset(game, "{Esc}").exit_code, 0);
    EXPECT_EQ(saved(), first);
}

TEST_F(KorvsetForm, TheFormShowsItsTextsAtTheirPlaces) {
    write_bytes(game / "define.kvd", "A:\r\nB:\\QUIZ\\\r\n");
    SetupRun run = run_korvset(game, "{Esc}");
    // text COL ROW COLOUR BACKGROUND XOR: background 8 gives 4Fh, 0 gives 0Fh.
    const std::vector<std::string> form = {
        "text 29 2 15 8 0 \"Korvanto Set-up\"",
        "text 1 5 15 0 0 \"Location (drive & directory) of Picture Disk: \"",
        "text 50 5 15 8 0 \"A:\"",
        "text 1 8 15 0 0 \"Location (drive & directory) of Question Disk: \"",
        "text 50 8 15 8 0 \"B:\\\\QUIZ\\\\\"",
        "text 1 10 15 8 0 \"" + std::string(79, '-') + "\"",
        "text 17 11 15 0 0 \"Enter new locations for pictures and questions\"",
        "text 25 12 15 0 0 \"[RETURN] - to move down and up\"",
        "text 24 13 15 0 0 \"[DELETE] - to delete a character\"",
        "text 27 14 15 0 0 \"[INSERT] - insert a space\"",
        "text 25 15 15 0 0 \"Arrows to move right and left\"",
        "text 32 16 15 0 0 \"[ESC] - to quit\"",
    };
    std::vector<std::string> texts;
    for (const auto& line : run.transcript)
        if (line.rfind("text ", 0) == 0) texts.push_back(line);
    EXPECT_EQ(texts, form);
    // The form is drawn on the 80-column text screen set up first.
    auto mode = std::find(run.transcript.begin(), run.transcript.end(), "mode 3");
    auto title = std::find(run.transcript.begin(), run.transcript.end(), form[0]);
    EXPECT_LT(mode, title);
}

TEST_F(KorvsetForm, EditsAreDrawnWhereTheyHappen) {
    struct Case {
        const char* keys;
        std::vector<std::string> lines;
    } cases[] = {
        // a typed character at column 50 + position, in 4Fh, on the location's row
        {"AB{Enter}C{Esc}", {"text 50 5 15 8 0 \"A\"", "text 51 5 15 8 0 \"B\"", "text 50 8 15 8 0 \"C\""}},
        // Delete on one character: a blank in 0Fh at column 50, and the cursor is back there
        {"A{Left}{Del}B{Esc}", {"text 50 5 15 0 0 \" \"", "text 50 5 15 8 0 \"B\""}},
        // Delete inside: the location again in 4Fh, a blank in 0Fh after its new end
        {"ABC{Left}{Left}{Del}{Esc}", {"text 50 5 15 8 0 \"AC\"", "text 52 5 15 0 0 \" \""}},
        // Insert: the location again in 4Fh, a blank in attribute 00h after its new end
        {"AB{Left}{Ins}{Esc}", {"text 50 5 15 8 0 \"A B\"", "text 53 5 0 0 0 \" \""}},
    };
    for (const auto& c : cases) {
        std::error_code ec;
        fs::remove(game / "define.kvd", ec);
        SetupRun run = run_korvset(game, c.keys);
        auto from = run.transcript.begin();
        for (const auto& line : c.lines) {
            auto at = std::find(from, run.transcript.end(), line);
            EXPECT_TRUE(at != run.transcript.end()) << c.keys << ": " << line;
            if (at != run.transcript.end()) from = at + 1;
        }
    }
}

// The game keeps 30 characters of the picture location and 29 of the
// question location, the final separator included.
TEST_F(KorvsetForm, LocationsAreHeldToWhatTheGameKeeps) {
    const std::string x29(29, 'x'), x28(28, 'x');
    struct Case {
        const char* what;
        std::string old_file, keys, saved;
    } cases[] = {
        {"typing stops where the backslash still fits", "", std::string(40, 'x') + "{Esc}", x29 + "\\\r\n\\\r\n"},
        {"a final backslash takes the last place", "", x29 + "\\\\{Esc}", x29 + "\\\r\n\\\r\n"},
        {"a final colon takes the last place", "", x29 + ":{Esc}", x29 + ":\r\n\\\r\n"},
        {"overwriting the final separator with a letter is refused", "", x29 + "\\{Left}y{Esc}", x29 + "\\\r\n\\\r\n"},
        {"overwriting inside a full location is allowed", "", x29 + "\\{Left}{Left}y{Esc}",
         std::string(28, 'x') + "y\\\r\n\\\r\n"},
        {"Insert into a full location is refused", "", x29 + "{Left}{Ins}{Esc}", x29 + "\\\r\n\\\r\n"},
        {"Insert that leaves room is allowed", "", x28 + "{Left}{Ins}{Esc}", std::string(27, 'x') + " x\\\r\n\\\r\n"},
        {"the question location holds one less", "", "{Enter}" + std::string(40, 'x') + "{Esc}",
         "\\\r\n" + x28 + "\\\r\n"},
        {"long words in the file are cut", std::string(40, 'y') + "\r\n" + std::string(40, 'z') + "\r\n", "{Esc}",
         std::string(29, 'y') + "\\\r\n" + std::string(28, 'z') + "\\\r\n"},
        {"a cut keeps a separator that fits", x29 + "\\more\r\nQ:\r\n", "{Esc}", x29 + "\\\r\nQ:\r\n"},
    };
    for (const auto& c : cases) {
        std::error_code ec;
        fs::remove(game / "define.kvd", ec);
        if (!c.old_file.empty()) write_bytes(game / "define.kvd", c.old_file);
        SetupRun run = run_korvset(game, c.keys);
        EXPECT_EQ(run.exit_code, 0) << c.what;
        EXPECT_EQ(saved(), c.saved) << c.what;
    }
}

TEST_F(KorvsetForm, BreakingOffLeavesTheOldFile) {
    write_bytes(game / "define.kvd", "A:\r\nB:\r\n");
    // Ctrl-C on the form goes to the system's break handling and ends the program.
    run_korvset(game, "XYZ{Ctrl-C}");
    EXPECT_EQ(saved(), "A:\r\nB:\r\n");
}

TEST_F(KorvsetForm, MissingGameProgram) {
    fs::remove(game / "korvplay");
    SetupRun run = run_korvset(game, "A:{Esc}");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.output, "Program not on this disk/directory.\nUnable to setup definitions file.\n\a\a");
    EXPECT_TRUE(fs::is_empty(game)) << "no file is written";
    for (const auto& line : run.transcript) EXPECT_NE(line.rfind("mode", 0), 0u) << "the screen is not touched";
}

// Packagers and users put a link to the game beside the set-up: it counts.
TEST_F(KorvsetForm, ALinkedGameProgramIsTheGame) {
#ifdef _WIN32
    GTEST_SKIP() << "file system links: made by the tests with symlink(), which Windows keeps for administrators";
#endif
    fs::remove(game / "korvplay");
    fs::create_directories(scratch.path() / "bin");
    write_bytes(scratch.path() / "bin" / "korvplay", "");
    fs::create_symlink(scratch.path() / "bin" / "korvplay", game / "korvplay");
    SetupRun run = run_korvset(game, "A:{Enter}B:{Esc}");
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(saved(), "A:\r\nB:\r\n");
}

TEST_F(KorvsetForm, LocationsFileThatCannotBeWritten) {
    write_bytes(game / "define.kvd", "A:\r\nB:\r\n");
    take_every_scratch_name(game, "define");  // no scratch file can be made
    SetupRun run = run_korvset(game, "C:{Esc}");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(saved(), "A:\r\nB:\r\n");
    ASSERT_GE(run.transcript.size(), 3u);
    EXPECT_EQ(run.transcript[run.transcript.size() - 3], "mode 3");
    EXPECT_EQ(run.transcript[run.transcript.size() - 2], "console \"Unable to setup definitions file.\\x0A\"");
}

TEST_F(KorvsetForm, LaunchersThatCannotBeWritten) {
    take_every_scratch_name(game, "korvrun");
    SetupRun run = run_korvset(game, "A:{Esc}");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.output, "Unable to setup definitions file.\n");
    EXPECT_FALSE(fs::exists(game / "define.kvd"));
    EXPECT_FALSE(fs::exists(game / "korvrun"));
    for (const auto& line : run.transcript) EXPECT_NE(line.rfind("mode", 0), 0u);
}

// What stops korvset from writing is said on stderr, in one line with the
// file and the reason, besides the form's own message.
TEST_F(KorvsetForm, AFailedWriteSaysWhy) {
#ifdef _WIN32
    GTEST_SKIP() << "the reasons are Linux's errno texts and the launcher the POSIX script korvrun";
#endif
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* said;  // a part of the line on stderr
    } cases[] = {
        {"define.kvd is a folder", [](const fs::path& g) { fs::create_directory(g / "define.kvd"); },
         "define.kvd: Is a directory"},
        {"every scratch name of define.kvd is taken", [](const fs::path& g) { take_every_scratch_name(g, "define"); },
         "define.kvd: every scratch name"},
        {"a launcher is a folder", [](const fs::path& g) { fs::create_directory(g / "korvrun"); }, "korvrun: "},
    };
    for (const auto& c : cases) {
        fs::remove_all(game);
        fs::create_directories(game);
        write_bytes(game / "korvplay", "");
        c.make(game);
        SetupRun run = run_korvset(game, "A:{Esc}");
        EXPECT_EQ(run.exit_code, 1) << c.what;
        EXPECT_EQ(run.errors.rfind("korvset: cannot write ", 0), 0u) << c.what << ": " << run.errors;
        EXPECT_NE(run.errors.find(c.said), std::string::npos) << c.what << ": " << run.errors;
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << c.what << ": " << run.errors;
    }
}

}  // namespace
