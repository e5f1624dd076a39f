// SPDX-License-Identifier: GPL-2.0-or-later
// What the window's read-aloud says for a session: the game played headless
// by a key script with a person's pauses, its transcript read through the
// read-aloud into a voice that only writes down what it is asked to say.
#include "programs/read_aloud.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class WrittenDown : public host::Speech {
public:
    void say(const std::string& text) override { said.push_back(text); }
    std::vector<std::string> said;
};

// The game's transcript for a key script, from the bundled master disk, in
// a folder of the test's own (the tests run side by side).
std::vector<std::string> transcript_of(const std::string& folder, const std::string& keys,
                                       const std::string& extra = "", const std::string& environment = "") {
    fs::path dir = fs::path(KORV_BINARY_DIR) / "read_aloud_test" / folder;
    fs::create_directories(dir);
    fs::path transcript = dir / "t.txt";
    std::string command = "cd '" + std::string(KORV_SOURCE_DIR) + "/data/master' && " + environment + " '" +
                          KORV_BINARY_DIR + "/korvplay' --headless --time 09:00:00.00 --type '" + keys +
                          "' --transcript '" + transcript.string() + "' " + extra + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::vector<std::string> lines;
    std::ifstream in(transcript);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> spoken(const std::vector<std::string>& transcript) {
    WrittenDown voice;
    host::ReadAloud reader(&voice);
    for (const std::string& line : transcript) reader.line(line, std::stoull(line.substr(0, line.find(' '))) * 10);
    for (uint64_t due = reader.next_due(); due != records::LiveRegion::nothing_due; due = reader.next_due())
        reader.run_until(due);
    return voice.said;
}

struct Session {
    const char* what;
    const char* keys;
    std::vector<std::string> said;
};

const char menu_title[] = "Korvanto, the fifty United States. A key goes on to the main menu.";
const char main_menu[] = "Main menu: Explore the map: states. Space moves the arrow, Return chooses.";

const Session sessions[] = {
    {"a journey turn: the question, a wrong answer's message, the question again",
     "{wait 600}{Enter}{wait 300}{Space}{wait 100}{Enter}{wait 500}maine{Enter}{wait 300}{Space}{wait 300}{Esc}",
     {menu_title, main_menu, "Road trip: states",
      "Start: New Mexico End: Tennessee By: DAY 3 at 5:00 pm CST Which state comes next?",
      "Maine isn't a bordering state! Press any key to continue", "Which state comes next?",
      "Main menu: Road trip: states. Space moves the arrow, Return chooses."}},
    {"a question: the set chosen, the question with the state under the car at each move, a wrong try",
     "{wait 600}{Enter}{wait 300}{Space}{wait 50}{Space}{wait 50}{Space}{wait 50}{Space}{wait 100}{Enter}"
     "{wait 200}{Down}{wait 100}{Enter}{wait 300}{Up}{wait 100}{Up}{wait 100}{Enter}{wait 500}{Esc}",
     {menu_title, main_menu, "Road trip: states", "Explore the map: capitals", "Road trip: capitals", "Question game",
      "KORVANTO CHOOSE A QUESTION FILE TO PLAY From Disk KORVANTO QUIZ CAPITALS LANDMARK NEIGHBOR NICKNAME PARKS "
      "RIVERS SYMBOLS Use arrows and SPACE BAR to move RETURN to select file. ESC to exit CAPCITY",
      "CAPITALS", "Which state has Boise as its capital? Louisiana", "Arkansas", "Missouri",
      "No, that's wrong. Try again.", "Which state has Boise as its capital? Missouri",
      "Main menu: Question game. Space moves the arrow, Return chooses."}},
    {"the map walk: each state the car reaches",
     "{wait 600}{Enter}{wait 300}{Enter}{wait 300}{Right}{wait 100}{Right}{wait 100}{Up}{wait 100}{Esc}",
     {menu_title, main_menu, "Hawaii", "California", "Nevada", "Oregon", main_menu}},
};

TEST(ReadAloud, SaysWhatTheScreenAnnounces) {
    for (const Session& s : sessions) EXPECT_EQ(spoken(transcript_of("sessions", s.keys)), s.said) << s.what;
}

// Headless, the option changes nothing: no voice is loaded, nothing is said.
TEST(ReadAloud, HeadlessRunsSayNothing) {
    fs::path log = fs::path(KORV_BINARY_DIR) / "read_aloud_test" / "headless" / "said.txt";
    fs::remove(log);
    std::vector<std::string> transcript = transcript_of("headless", "{wait 600}{Enter}{wait 300}{Esc}", "--read-aloud",
                                                        "KORVANTO_READ_ALOUD_LOG='" + log.string() + "'");
    EXPECT_FALSE(transcript.empty());
    EXPECT_FALSE(fs::exists(log));
}

}  // namespace
