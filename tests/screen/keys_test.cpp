// SPDX-License-Identifier: GPL-2.0-or-later
// Key codes per program, Alt-S, break checking, the waiting-key test,
// flushing typed-ahead keys, and delays across the minute.
#include <gtest/gtest.h>

#include "hosts/common/key_script.h"
#include "pc/host.h"
#include "pc/keyboard.h"
#include "screen/keys.h"
#include "screen_machine.h"

using namespace screen_test;

namespace {

struct KeyCase {
    const char* what;
    ProgramRules kind;
    const char* script;
    int16_t discard;
    std::vector<int> codes;
    std::vector<int> sound_after;  // sound_on after each key (starts at 1)
};

// clang-format off
const KeyCase key_cases[] = {
    {"Up in the game", game_rules, "{Up}", 0, {0xC8}, {1}},
    {"Up discarded in the game", game_rules, "{Up}", 1, {0}, {1}},
    {"Up in the editor", editor_rules, "{Up}", 0, {0xC8}, {1}},
    {"Up discarded in the editor", editor_rules, "{Up}", 1, {0}, {1}},
    {"Up in the set-up", setup_rules, "{Up}", 0, {0xC8}, {1}},
    {"Alt-S twice in the game", game_rules, "{Alt-S}{Alt-S}", 0, {0x80, 0x80}, {0, 1}},
    {"Alt-S twice discarded in the game", game_rules, "{Alt-S}{Alt-S}", 1, {0, 0}, {0, 1}},
    {"Alt-S is an ordinary key in the editor", editor_rules, "{Alt-S}", 0, {0x9F}, {1}},
    {"Alt-S is an ordinary key in the set-up", setup_rules, "{Alt-S}", 0, {0x9F}, {1}},
    {"other Alt keys leave the sound alone", game_rules, "{Alt-X}", 0, {0x80 + 0x2D}, {1}},
    {"case as typed", game_rules, "nN", 0, {'n', 'N'}, {1, 1}},
    {"Ctrl-C is a character in the game", game_rules, "{Ctrl-C}", 0, {0x03}, {1}},
    {"the keys the programs act on", game_rules,
     "{Enter}{Esc}{Space}{Bksp}{Ctrl-D}{Tab}{Down}{Left}{Right}{Ins}{Del}", 0,
     {0x0D, 0x1B, 0x20, 0x08, 0x04, 0x09, 0xD0, 0xCB, 0xCD, 0xD2, 0xD3}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
};
// clang-format on

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.what; }

class GetKeyCodes : public ::testing::TestWithParam<KeyCase> {};

TEST_P(GetKeyCodes, CodesSoundFlagAndTranscript) {
    const KeyCase& c = GetParam();
    screen_machine(c.script, c.kind);
    std::vector<std::string> expected_lines;
    for (size_t i = 0; i < c.codes.size(); ++i) {
        EXPECT_EQ(get_key(c.discard), c.codes[i]) << c.what << ", key " << i;
        EXPECT_EQ(sound_on, c.sound_after[i]) << c.what << ", key " << i;
        char line[16];
        std::snprintf(line, sizeof line, "key 0x%02X", c.codes[i]);
        expected_lines.push_back(line);
    }
    EXPECT_EQ(events_of("key"), expected_lines) << c.what;
    EXPECT_EQ(pc::kbd_count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Programs, GetKeyCodes, ::testing::ValuesIn(key_cases));

TEST(GetKey, TheEditorKeepsEightBits) {
    // A scan code of 0x80 or more (keys of later keyboards) passes 0xFF.
    const ProgramRules kinds[] = {game_rules, editor_rules, setup_rules};
    const int codes[] = {0x105, 0x05, 0x105};
    for (int i = 0; i < 3; ++i) {
        screen_machine("", kinds[i]);
        pc::kbd_push(0, 0x85);
        EXPECT_EQ(get_key(0), codes[i]) << "program " << kinds[i];
    }
}

TEST(GetKey, CtrlCEndsTheEditorAndTheSetUp) {
    for (const ProgramRules& kind : {editor_rules, setup_rules}) {
        screen_machine("{Ctrl-C}x", kind);
        int exit_code = -1;
        try {
            get_key(0);
        } catch (const pc::ProgramEnded& ended) {
            exit_code = ended.exit_code;
        }
        EXPECT_EQ(exit_code, 0) << "program " << kind;
        EXPECT_TRUE(events_of("key").empty());
        EXPECT_EQ(events_of("exit"), std::vector<std::string>{"exit 0"});
    }
}

TEST(KeyWaiting, SeesATypedKeyWithoutTakingIt) {
    for (const ProgramRules& kind : {game_rules, editor_rules, setup_rules}) {
        screen_machine("{wait 5}x", kind);
        EXPECT_EQ(key_waiting(), 0) << "program " << kind;
        delay(10);
        EXPECT_EQ(key_waiting(), 1) << "program " << kind;
        EXPECT_EQ(key_waiting(), 1);
        EXPECT_EQ(pc::kbd_count(), 1);
        EXPECT_EQ(get_key(1), 'x');
    }
}

TEST(KeyWaiting, AWaitingCtrlCEndsTheEditorButNotTheGame) {
    screen_machine("{wait 5}{Ctrl-C}", game_rules);
    delay(10);
    EXPECT_EQ(key_waiting(), 1);
    EXPECT_EQ(get_key(0), 0x03);

    screen_machine("{wait 5}{Ctrl-C}", editor_rules);
    delay(10);
    EXPECT_THROW(key_waiting(), pc::ProgramEnded);
}

struct FlushCase {
    ProgramRules kind;
    int sound_after;
};

// Alt-S among the flushed keys still switches the game's tunes.
const FlushCase flush_cases[] = {{game_rules, 0}, {editor_rules, 1}, {setup_rules, 1}};

void PrintTo(const FlushCase& c, std::ostream* os) { *os << "program " << c.kind; }

class FlushKeys : public ::testing::TestWithParam<FlushCase> {};

TEST_P(FlushKeys, ThrowsAwayKeysTypedDuringADelay) {
    const FlushCase& c = GetParam();
    screen_machine("{wait 10}a{wait 10}{Up}{wait 10}{Alt-S}", c.kind);
    delay(50);
    EXPECT_EQ(pc::kbd_count(), 3);  // typed at 0.10, 0.20 and 0.30 s, kept in the buffer
    flush_keys();
    EXPECT_EQ(pc::kbd_count(), 0);
    EXPECT_EQ(sound_on, c.sound_after);
    EXPECT_EQ(events_of("key"), (std::vector<std::string>{"key 0x61", "key 0x00", "key 0x00"}));
}

INSTANTIATE_TEST_SUITE_P(Programs, FlushKeys, ::testing::ValuesIn(flush_cases));

TEST(FlushKeys, EmptyBufferReturnsAtOnce) {
    screen_machine("x");
    flush_keys();
    EXPECT_TRUE(events_of("key").empty());
    EXPECT_EQ(get_key(0), 'x');  // the next key is still there for the next question
}

struct DelayCase {
    const char* start;
    int16_t hundredths;
    int hours, minutes, seconds, hundredths_after;
};

// A delay of n returns at the first reading past start + n.
// clang-format off
const DelayCase delay_cases[] = {
    {"12:00:59.90", 150, 12, 1, 1, 41},   // across the minute
    {"12:00:00.00", 100, 12, 0, 1, 1},
    {"12:00:00.00", 0, 12, 0, 0, 1},
    {"12:00:30.00", 600, 12, 0, 36, 1},
    {"12:59:58.00", 250, 13, 0, 0, 51},   // across the hour
    {"23:59:59.50", 100, 0, 0, 0, 51},    // across midnight
};
// clang-format on

void PrintTo(const DelayCase& c, std::ostream* os) { *os << "delay " << c.hundredths << " from " << c.start; }

class Delay : public ::testing::TestWithParam<DelayCase> {};

TEST_P(Delay, ReturnsJustPastTheTarget) {
    const DelayCase& c = GetParam();
    headless::HeadlessHost& host = screen_machine("", game_rules, c.start);
    delay(c.hundredths);
    int16_t h = 0, m = 0, s = 0, hh = 0;
    get_time(&h, &m, &s, &hh);
    EXPECT_EQ(h, c.hours) << c.start;
    EXPECT_EQ(m, c.minutes) << c.start;
    EXPECT_EQ(s, c.seconds) << c.start;
    EXPECT_EQ(hh, c.hundredths_after) << c.start;
    EXPECT_EQ(host.stamp_hundredths(), static_cast<uint64_t>(c.hundredths + 1));
    EXPECT_EQ(events(), std::vector<std::string>{"delay " + std::to_string(c.hundredths)});
}

// A host that sleeps as long as it is told it may: time moves on only by what
// the waits ask for (a millisecond for an ordinary one).
class SleepingHost : public pc::Host {
public:
    explicit SleepingHost(uint64_t start_ms) : start_ms_(start_ms) {}
    void pump(pc::WaitReason) override {
        ++waits;
        now_ms_ += 1;
    }
    void idle_for(uint64_t ms) override {
        ++waits;
        now_ms_ += ms > 0 ? ms : 1;
    }
    uint64_t time_of_day_ms() override { return start_ms_ + now_ms_; }
    uint64_t stamp_hundredths() override { return now_ms_ / 10; }
    void finish(int) override {}
    bool set_file_attributes(const std::string&, uint16_t) override { return false; }
    int waits = 0;

private:
    uint64_t start_ms_, now_ms_ = 0;
};

TEST_P(Delay, TellsASleepingHostHowLongNothingHappens) {
    const DelayCase& c = GetParam();
    screen_machine("", game_rules, c.start);
    SleepingHost sleeper(static_cast<uint64_t>(host::parse_time_of_day(c.start)));
    pc::set_host(&sleeper);
    delay(c.hundredths);
    int16_t h = 0, m = 0, s = 0, hh = 0;
    get_time(&h, &m, &s, &hh);
    pc::set_host(nullptr);
    // The same end as reading the clock over and over, after one sleep.
    EXPECT_EQ(h, c.hours) << c.start;
    EXPECT_EQ(m, c.minutes) << c.start;
    EXPECT_EQ(s, c.seconds) << c.start;
    EXPECT_EQ(hh, c.hundredths_after) << c.start;
    EXPECT_EQ(sleeper.waits, 1) << c.start;
}

INSTANTIATE_TEST_SUITE_P(Times, Delay, ::testing::ValuesIn(delay_cases));

}  // namespace
