// SPDX-License-Identifier: GPL-2.0-or-later
// Key scripts typed into the window on the real clock, by the headless rules.
#ifdef KORV_HAVE_SDL
#include "hosts/sdl/scripted_keys.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pc/host.h"
#include "pc/keyboard.h"

namespace {

std::shared_ptr<const host::KeyScript> parse(const std::string& text) {
    auto script = std::make_shared<host::KeyScript>();
    std::string error;
    EXPECT_TRUE(host::parse_key_script(text, script.get(), &error)) << error;
    return script;
}

// The keys in the buffer, taken out.
std::string typed() {
    std::string s;
    while (pc::kbd_count() > 0) {
        uint8_t ch = pc::dos_read_key(false);
        s += ch ? static_cast<char>(ch) : '#';
        if (!ch) pc::dos_read_key(false);  // the scan code of a key without a character
    }
    return s;
}

class ScriptedKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        pc::set_host(nullptr);
        pc::reset_machine();
    }
    std::vector<std::string> shots;
    sdl_host::ScriptedKeys::ShotFunction record_shot() {
        return [this](const std::string& name) { shots.push_back(name); };
    }
};

TEST_F(ScriptedKeysTest, UntimedKeysWaitUntilTheProgramWaitsForAKey) {
    sdl_host::ScriptedKeys s(parse("ab{Enter}"), record_shot());
    s.type_due(5000);  // time alone types nothing
    EXPECT_EQ(typed(), "");
    EXPECT_TRUE(s.type_untimed(5000));
    EXPECT_EQ(typed(), "a");
    EXPECT_TRUE(s.type_untimed(5001));
    EXPECT_TRUE(s.type_untimed(5002));
    EXPECT_EQ(typed(), "b\r");
    EXPECT_TRUE(s.done());
    EXPECT_FALSE(s.type_untimed(6000));
}

TEST_F(ScriptedKeysTest, TimedKeysComeAtTheirTimeWhateverTheProgramDoes) {
    sdl_host::ScriptedKeys s(parse("{wait 150}x{wait 50}{Up}y"), record_shot());
    EXPECT_EQ(s.ms_until_due(0), 1500);
    EXPECT_FALSE(s.type_untimed(100));  // a timed key is not typed early by a key wait
    s.type_due(1499);
    EXPECT_EQ(typed(), "");
    // The program looked late, at 1700: x is typed, and the next wait counts
    // from when x was due (1500), so Up is due at 2000, not 2200.
    s.type_due(1700);
    EXPECT_EQ(typed(), "x");
    EXPECT_EQ(s.ms_until_due(1700), 300);
    s.type_due(2000);
    EXPECT_EQ(typed(), "#");
    // y has no wait before it: it waits for the program to want a key.
    s.type_due(9000);
    EXPECT_EQ(typed(), "");
    EXPECT_EQ(s.ms_until_due(9000), -1);
    EXPECT_TRUE(s.type_untimed(9000));
    EXPECT_EQ(typed(), "y");
}

TEST_F(ScriptedKeysTest, AWaitCountsFromTheUntimedKeyBeforeIt) {
    sdl_host::ScriptedKeys s(parse("a{wait 100}b"), record_shot());
    EXPECT_TRUE(s.type_untimed(4000));
    s.type_due(4999);
    EXPECT_EQ(typed(), "a");
    s.type_due(5000);
    EXPECT_EQ(typed(), "b");
}

TEST_F(ScriptedKeysTest, ShotsAreTakenWhereTheyStand) {
    sdl_host::ScriptedKeys s(parse("{shot start}a{wait 10}{shot later}b{shot end}"), record_shot());
    EXPECT_TRUE(s.type_untimed(0));
    EXPECT_EQ(shots, std::vector<std::string>{"start"});
    s.type_due(100);
    EXPECT_EQ(shots, (std::vector<std::string>{"start", "later"}));
    EXPECT_EQ(typed(), "ab");
    EXPECT_FALSE(s.done());
    s.take_shots();  // at the end of the run
    EXPECT_EQ(shots, (std::vector<std::string>{"start", "later", "end"}));
    EXPECT_TRUE(s.done());
}

TEST_F(ScriptedKeysTest, KeysBeyondAFullBufferAreLost) {
    std::string text;
    for (int i = 0; i < 20; ++i) text += "{wait 0}k";
    sdl_host::ScriptedKeys s(parse(text), record_shot());
    s.type_due(0);
    EXPECT_EQ(pc::kbd_count(), pc::keyboard_buffer_keys);
    EXPECT_TRUE(s.done());
}

}  // namespace
#endif
