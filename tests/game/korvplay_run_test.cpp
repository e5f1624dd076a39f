// SPDX-License-Identifier: GPL-2.0-or-later
// Whole runs of korvplay, headless, with key scripts: the start-up sequence,
// the main menu's arrow, Alt-S, the options menu and the way out. The
// program runs as a subprocess in a directory of small pictures (the bundled
// master disk's own when it is there).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pc/trace.h"
#include "sound/tunes.h"
#include "tests/support/files.h"
#include "tests/support/process_run.h"
#include "tests/support/transcript.h"

namespace fs = std::filesystem;

namespace {

using test_support::count_prefix;
using test_support::starts_with;
using test_support::write_bytes;

std::vector<uint8_t> image_header(int width, int height) {
    return {static_cast<uint8_t>(width),
            static_cast<uint8_t>(width >> 8),
            static_cast<uint8_t>(height),
            static_cast<uint8_t>(height >> 8),
            0,
            0};
}

std::vector<uint8_t> plain_image(int width, int height, uint8_t fill) {
    std::vector<uint8_t> bytes = image_header(width, height);
    bytes.insert(bytes.end(), static_cast<size_t>(width / 4 * height), fill);
    return bytes;
}

// A packed picture of one literal item (at most 128 bytes of pixels).
std::vector<uint8_t> packed_image(int width, int height, uint8_t fill) {
    int n = width / 4 * height;
    std::vector<uint8_t> bytes = {0, 0, static_cast<uint8_t>(6 + n), 0};
    std::vector<uint8_t> header = image_header(width, height);
    bytes.insert(bytes.end(), header.begin(), header.end());
    bytes.push_back(static_cast<uint8_t>(n - 1));
    bytes.insert(bytes.end(), static_cast<size_t>(n), fill);
    return bytes;
}

// A master disk for one test: the bundled one, or small pictures made here.
fs::path master_disk(const std::string& name) {
    fs::path dir = fs::path(KORV_BINARY_DIR) / "korvplay_runs" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path bundled = fs::path(KORV_SOURCE_DIR) / "data" / "master";
    if (fs::exists(bundled / "menu1")) {
        for (const auto& entry : fs::directory_iterator(bundled))
            if (entry.is_regular_file()) fs::copy_file(entry.path(), dir / entry.path().filename());
        fs::remove(dir / "define.kvd");
    } else {
        // The arrow is 32 pixels wide so that its moves show in screenshots.
        write_bytes(dir / "menu1", plain_image(320, 4, 0x00));
        write_bytes(dir / "menu2", plain_image(320, 4, 0x00));
        write_bytes(dir / "arrow", plain_image(32, 3, 0xFF));
        write_bytes(dir / "auto", plain_image(8, 4, 0xAA));
        write_bytes(dir / "logo.dat", packed_image(16, 2, 0x55));
        write_bytes(dir / "car.pic", packed_image(16, 2, 0xAA));
        write_bytes(dir / "exit.pic", packed_image(16, 2, 0xFF));
    }
    return dir;
}

struct ProgramRun {
    int exit_code = -1;
    std::vector<std::string> lines;   // with stamps
    std::vector<std::string> events;  // without
};

ProgramRun run_korvplay(const fs::path& dir, const std::string& keys, const std::string& time = "") {
    { std::ofstream(dir / "keys.txt") << keys; }
    fs::remove(dir / "transcript.txt");
    std::vector<std::string> args{"--headless", "--keys", "keys.txt", "--shots", ".", "--transcript", "transcript.txt"};
    if (!time.empty()) args.insert(args.end(), {"--time", time});
    ProgramRun run;
    run.exit_code = test_support::run_process(dir, test_support::built_program("korvplay"), args).exit_code;
    std::ifstream in(dir / "transcript.txt");
    std::string line;
    while (std::getline(in, line)) {
        run.lines.push_back(line);
        size_t space = line.find(' ');
        run.events.push_back(space == std::string::npos ? line : line.substr(space + 1));
    }
    return run;
}

std::string repeat(const std::string& key, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += key;
    return s;
}
// Checks that the events hold lines beginning with these prefixes, in this order.
void expect_in_order(const std::vector<std::string>& events, const std::vector<std::string>& prefixes) {
    size_t at = 0;
    for (const std::string& p : prefixes) {
        while (at < events.size() && !starts_with(events[at], p)) ++at;
        ASSERT_LT(at, events.size()) << "missing, or out of order: " << p;
        ++at;
    }
}

// The events that follow each key read, up to the next one; [0] is what came before the first key.
std::vector<std::vector<std::string>> after_each_key(const std::vector<std::string>& events) {
    std::vector<std::vector<std::string>> parts(1);
    for (const std::string& e : events) {
        if (starts_with(e, "key ")) {
            parts.emplace_back();
            continue;
        }
        parts.back().push_back(e);
    }
    return parts;
}

int stamp_of(const ProgramRun& run, const std::string& prefix) {
    for (size_t i = 0; i < run.events.size(); ++i)
        if (starts_with(run.events[i], prefix)) return std::atoi(run.lines[i].c_str());
    ADD_FAILURE() << "no event " << prefix;
    return -1;
}

std::string file_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string text(int col, int row, int colour, int background, const std::string& t) {
    return "text " + std::to_string(col) + " " + std::to_string(row) + " " + std::to_string(colour) + " " +
           std::to_string(background) + " 0 " + pc::quoted(t);
}

// The menu is up 22.32 s into a run whose title tune plays to its end; keys
// of the tests come after a wait that lands there.
const std::string at_menu = "{wait 2500}";

TEST(KorvplayRun, StartUpInOrderAndAKeyDuringTheTitleTuneStopsIt) {
    fs::path dir = master_disk("start_up_key");
    ProgramRun run = run_korvplay(dir, "{wait 900}{Enter}");
    EXPECT_EQ(run.exit_code, 0);
    expect_in_order(run.events, {"mode 4", "load \"logo.dat\" 16006 0", "picture \"logo.dat\"", "tone 720 10",
                                 "tone 480 75", "load \"auto\" 14 1 -> 1", "load \"car.pic\" 16006 0 -> 1",
                                 "colours 24 1", "picture \"car.pic\" -> 1", "tune " + pc::quoted(title_tune) + " -> 1",
                                 "stop", "key 0x0D", "delay 200", "load \"arrow\" 71 1 -> 1", "mode 4",
                                 "load \"menu1\" 16006 1 -> 1", "colours 24 1", "picture \"menu1\" -> 1", "exit 0"});
    // The tune stops the moment the key comes, and the key does not reach the menu.
    EXPECT_EQ(stamp_of(run, "stop"), 900);
    EXPECT_EQ(count_prefix(run.events, "picture \"menu1\""), 1);
    EXPECT_EQ(count_prefix(run.events, "key "), 1);
}

TEST(KorvplayRun, WithoutAKeyTheTitleTunePlaysToItsEnd) {
    fs::path dir = master_disk("start_up_no_key");
    ProgramRun run = run_korvplay(dir, at_menu + "{Esc}");
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(count_prefix(run.events, "stop"), 0);
    int tune_start = stamp_of(run, "tune ");
    int delay_start = stamp_of(run, "delay 200");
    // The title tune lasts about fifteen seconds; the two seconds come after it.
    EXPECT_GT(delay_start - tune_start, 1400);
    EXPECT_GE(stamp_of(run, "picture \"menu1\""), delay_start + 200);
    // Escape at the menu is ignored.
    EXPECT_EQ(count_prefix(run.events, "picture \"menu1\""), 1);
}

TEST(KorvplayRun, SpaceSevenTimesBringsTheArrowBackToTheFirstItem) {
    fs::path dir = master_disk("arrow_round");
    ProgramRun run = run_korvplay(
        dir, at_menu + "{shot first}{Space}{shot second}" + repeat("{Space}", 6) + "{shot eighth}{Space}{Enter}{Esc}");
    EXPECT_EQ(run.exit_code, 0);
    std::string first = file_text(dir / "first.png");
    ASSERT_FALSE(first.empty());
    EXPECT_NE(file_text(dir / "second.png"), first);
    EXPECT_EQ(file_text(dir / "eighth.png"), first);
    // Eight spaces in all: the second item, journeys, which first reads the region value.
    expect_in_order(run.events, {"picture \"menu1\"", "load \"region.byt\" 2 2 -> -1", "picture \"menu1\"", "exit 0"});
}

TEST(KorvplayRun, AltSAtTheMenuTogglesSoundWithoutMovingTheArrow) {
    fs::path dir = master_disk("alt_s");
    ProgramRun run = run_korvplay(dir, at_menu + "{Alt-S}" + repeat("{Space}", 5) + "{Enter}");
    EXPECT_EQ(run.exit_code, 0);
    // Five spaces still reach the options menu, which shows the sound off.
    expect_in_order(run.events, {"picture \"menu1\"", "key 0x00", "picture \"menu2\"", text(11, 5, 2, 3, "Sound ON "),
                                 text(11, 7, 2, 0, "Sound OFF")});
}

TEST(KorvplayRun, OptionsMenu) {
    fs::path dir = master_disk("options");
    ProgramRun run = run_korvplay(dir, at_menu + repeat("{Space}", 5) +
                                           "{Enter}"                // options
                                           "{Enter}"                // sound on: already on
                                           "{Space}{Enter}"         // sound off
                                           "{Space}{Space}{Enter}"  // timer off
                                           "{Space}{Enter}"         // back to the main menu
                                           "{Enter}" +              // options again
                                           repeat("{Space}", 5) +
                                           "{Enter}" +                         // round to sound on
                                           repeat("{Space}", 4) + "{Enter}");  // back
    EXPECT_EQ(run.exit_code, 0);
    std::vector<std::vector<std::string>> parts = after_each_key(run.events);
    ASSERT_EQ(parts.size(), 27u);
    std::vector<std::string> nothing;
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(parts[k], nothing) << k;
    std::vector<std::string> options_shown = {"load \"arrow\" 71 1 -> 1",
                                              "load \"menu2\" 16006 1 -> 1",
                                              "colours 24 1",
                                              "picture \"menu2\" -> 1",
                                              text(11, 13, 2, 3, "RETURN to Main Menu"),
                                              text(11, 5, 2, 0, "Sound ON "),
                                              text(11, 7, 2, 3, "Sound OFF"),
                                              text(11, 9, 2, 0, "Timer ON "),
                                              text(11, 11, 2, 3, "Timer OFF")};
    EXPECT_EQ(parts[6], options_shown);
    EXPECT_EQ(parts[7], nothing);  // the choice in force changes nothing
    EXPECT_EQ(parts[9], (std::vector<std::string>{text(11, 5, 2, 3, "Sound ON "), text(11, 7, 2, 0, "Sound OFF")}));
    EXPECT_EQ(parts[12], (std::vector<std::string>{text(11, 9, 2, 3, "Timer ON "), text(11, 11, 2, 0, "Timer OFF")}));
    EXPECT_EQ(parts[14], (std::vector<std::string>{"mode 4", "load \"menu1\" 16006 1 -> 1", "colours 24 1",
                                                   "picture \"menu1\" -> 1"}));
    // The settings stay; the main menu's arrow stayed on the options item.
    std::vector<std::string> again = options_shown;
    again[5] = text(11, 5, 2, 3, "Sound ON ");
    again[6] = text(11, 7, 2, 0, "Sound OFF");
    again[7] = text(11, 9, 2, 3, "Timer ON ");
    again[8] = text(11, 11, 2, 0, "Timer OFF");
    EXPECT_EQ(parts[15], again);
    // Five spaces bring the options arrow back to sound on.
    EXPECT_EQ(parts[21], (std::vector<std::string>{text(11, 5, 2, 0, "Sound ON "), text(11, 7, 2, 3, "Sound OFF")}));
    EXPECT_EQ(parts[26].front(), "mode 4");
}

TEST(KorvplayRun, ExitWithSoundWaitsForTheExitTune) {
    fs::path dir = master_disk("exit_sound");
    ProgramRun run = run_korvplay(dir, at_menu + repeat("{Space}", 6) + "{Enter}x");
    EXPECT_EQ(run.exit_code, 0);
    std::vector<std::vector<std::string>> parts = after_each_key(run.events);
    ASSERT_EQ(parts.size(), 9u);
    EXPECT_EQ(parts[7],
              (std::vector<std::string>{"load \"exit.pic\" 16006 0 -> 1", "colours 16 0", "picture \"exit.pic\" -> 1",
                                        "tune " + pc::quoted(exit_tune) + " -> 1 29"}));
    EXPECT_EQ(parts[8], (std::vector<std::string>{"mode 3", "exit 0"}));
    // The last key is read only after the tune has played to its end.
    int tune_start = stamp_of(run, "tune " + pc::quoted(exit_tune));
    EXPECT_GT(stamp_of(run, "key 0x78"), tune_start + 300);
}

TEST(KorvplayRun, ExitWithoutSoundWaitsOneAndAHalfSeconds) {
    fs::path dir = master_disk("exit_quiet");
    ProgramRun run = run_korvplay(dir, at_menu + "{Alt-S}" + repeat("{Space}", 6) + "{Enter}x");
    EXPECT_EQ(run.exit_code, 0);
    std::vector<std::vector<std::string>> parts = after_each_key(run.events);
    ASSERT_EQ(parts.size(), 10u);
    EXPECT_EQ(parts[8], (std::vector<std::string>{"load \"exit.pic\" 16006 0 -> 1", "colours 16 0",
                                                  "picture \"exit.pic\" -> 1", "delay 150"}));
    EXPECT_EQ(parts[9], (std::vector<std::string>{"mode 3", "exit 0"}));
}

TEST(KorvplayRun, RegionFileIsLookedForOnThePicturePathOfDefineKvd) {
    fs::path dir = master_disk("define_kvd");
    { std::ofstream(dir / "define.kvd", std::ios::binary) << "pics\\\r\nquest\\\r\n"; }
    ProgramRun run = run_korvplay(dir, at_menu + "{Space}{Enter}{Esc}");
    EXPECT_EQ(run.exit_code, 0);
    // The loader reports after its one disk prompt.
    expect_in_order(run.events, {text(10, 6, 15, 0, "Please place a Picture Disk"), "key 0x1B",
                                 "load \"pics\\\\region.byt\" 2 2 -> -1", "picture \"menu1\""});
}

TEST(KorvplayRun, WithoutDefineKvdThePicturePathIsEmpty) {
    fs::path dir = master_disk("no_define_kvd");
    ProgramRun run = run_korvplay(dir, at_menu + "{Space}{Enter}{Esc}");
    EXPECT_EQ(run.exit_code, 0);
    // Escape at the disk prompt: no journeys, back to the menu.
    expect_in_order(run.events, {"key 0x1B", "load \"region.byt\" 2 2 -> -1", "picture \"menu1\"", "exit 0"});
}

// Disks made of links, as packagers and users make them: every file of the
// master and picture disks a link to the bundled one, the question disk a
// link to its directory. The game plays from them without a disk prompt.
TEST(KorvplayRun, DisksOfLinksPlay) {
#ifdef _WIN32
    GTEST_SKIP() << "file system links: made by the tests with symlink(), which Windows keeps for administrators";
#endif
    fs::path data = fs::path(KORV_SOURCE_DIR) / "data";
    if (!fs::exists(data / "master" / "menu1") || !fs::exists(data / "pictures" / "S11.pac"))
        GTEST_SKIP() << "no bundled disks";
    fs::path root = fs::path(KORV_BINARY_DIR) / "korvplay_runs" / "disks_of_links";
    fs::remove_all(root);
    for (const char* disk : {"master", "pictures"}) {
        fs::create_directories(root / disk);
        for (const auto& entry : fs::directory_iterator(data / disk))
            fs::create_symlink(entry.path(), root / disk / entry.path().filename());
    }
    fs::create_directory_symlink(data / "questions", root / "questions");
    // A journey from Missouri to Illinois starts at this time of day: one answer arrives.
    ProgramRun run = run_korvplay(root / "master", at_menu + "{Space}{Enter}Illinois{Enter}{Esc}", "12:00:00.13");
    EXPECT_EQ(run.exit_code, 0);
    for (const std::string& e : run.events) {
        EXPECT_EQ(e.find("Please place"), std::string::npos) << e;
        if (starts_with(e, "load ")) {
            EXPECT_NE(e.find("-> 1"), std::string::npos) << e;
        }
    }
    expect_in_order(run.events, {"picture \"menu1\" -> 1", "load \"..\\\\pictures\\\\region.byt\" 2 2 -> 1",
                                 "picture \"..\\\\pictures\\\\S11.pac\" -> 1"});
}

}  // namespace
