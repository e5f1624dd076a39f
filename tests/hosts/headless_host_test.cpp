// SPDX-License-Identifier: GPL-2.0-or-later
// The headless host: when scripted keys are typed, virtual time, transcript.
#include <gtest/gtest.h>

#include "hosts/headless/headless_host.h"
#include "pc/clock.h"
#include "pc/host.h"
#include "pc/keyboard.h"
#include "pc/timer.h"
#include "pc/trace.h"
#include "pc/video.h"

namespace {

headless::HeadlessHost& start(const std::string& keys, const std::string& time = "12:00:00.00") {
    headless::Options o;
    o.embedded = true;
    o.transcript_in_memory = true;
    o.keys = keys;
    o.start_time = time;
    return headless::start(o);
}

TEST(HeadlessHost, ParsesScripts) {
    host::KeyScript script;
    std::string error;
    ASSERT_TRUE(host::parse_key_script("a{Enter}{Up}{Alt-S}{Ctrl-D}{wait 70}{shot menu}", &script, &error));
    ASSERT_EQ(script.items.size(), 7u);
    EXPECT_EQ(script.items[0].ch, 'a');
    EXPECT_EQ(script.items[1].ch, 0x0D);
    EXPECT_EQ(script.items[2].ch, 0);
    EXPECT_EQ(script.items[2].scan, 0x48);
    EXPECT_EQ(script.items[3].ch, 0);
    EXPECT_EQ(script.items[3].scan, 0x1F);
    EXPECT_EQ(script.items[4].ch, 4);
    EXPECT_EQ(script.items[5].kind, host::ScriptItem::wait);
    EXPECT_EQ(script.items[5].hundredths, 70u);
    EXPECT_EQ(script.items[6].kind, host::ScriptItem::shot);
    EXPECT_EQ(script.shot_name(script.items[6]), "menu");
    for (const char* bad : {"{Nope}", "{wait x}", "{Enter", "{shot a/b}"})
        EXPECT_FALSE(host::parse_key_script(bad, &script, &error)) << bad;
}

TEST(HeadlessHost, NamedKeysGiveThePcsScanCodes) {
    struct Case {
        const char* name;
        uint8_t ch, scan;
    } cases[] = {
        {"{F1}", 0, 0x3B},   {"{F2}", 0, 0x3C},  {"{F5}", 0, 0x3F},   {"{F9}", 0, 0x43},
        {"{F10}", 0, 0x44},  {"{F11}", 0, 0x57}, {"{F12}", 0, 0x58},  {"{f3}", 0, 0x3D},
        {"{Home}", 0, 0x47}, {"{End}", 0, 0x4F}, {"{PgUp}", 0, 0x49}, {"{PgDn}", 0, 0x51},
        {"{Ins}", 0, 0x52},  {"{Del}", 0, 0x53}, {"{Tab}", 9, 0x0F},  {"{Bksp}", 8, 0x0E},
    };
    for (const Case& c : cases) {
        host::KeyScript script;
        std::string error;
        ASSERT_TRUE(host::parse_key_script(c.name, &script, &error)) << c.name << ": " << error;
        ASSERT_EQ(script.items.size(), 1u) << c.name;
        EXPECT_EQ(script.items[0].kind, host::ScriptItem::key) << c.name;
        EXPECT_EQ(script.items[0].ch, c.ch) << c.name;
        EXPECT_EQ(script.items[0].scan, c.scan) << c.name;
    }
    host::KeyScript script;
    std::string error;
    for (const char* bad : {"{F0}", "{F13}", "{PgUpp}", "{Home }"})
        EXPECT_FALSE(host::parse_key_script(bad, &script, &error)) << bad;
}

TEST(HeadlessHost, ParsesTimesOfDay) {
    EXPECT_EQ(host::parse_time_of_day("12:00:00.00"), 12 * 3600000);
    EXPECT_EQ(host::parse_time_of_day("00:00:59.90"), 59900);
    EXPECT_EQ(host::parse_time_of_day("23:59:59"), 86399000);
    EXPECT_EQ(host::parse_time_of_day("24:00:00"), -1);
    EXPECT_EQ(host::parse_time_of_day("noon"), -1);
}

TEST(HeadlessHost, UntimedKeyIsTypedWhenTheProgramWaitsAndTimeStandsStill) {
    start("ab");
    EXPECT_EQ(pc::dos_read_key(false), 'a');
    EXPECT_EQ(pc::dos_read_key(false), 'b');
    EXPECT_EQ(pc::host()->stamp_hundredths(), 0u);
}

TEST(HeadlessHost, ExtendedKeysGiveZeroThenTheScanCode) {
    start("{Up}");
    EXPECT_EQ(pc::dos_read_key(false), 0);
    EXPECT_EQ(pc::dos_read_key(false), 0x48);
}

TEST(HeadlessHost, TimedKeyArrivesAfterItsWaitWhateverTheProgramDoes) {
    auto& host = start("x{wait 700}y");
    EXPECT_EQ(pc::dos_read_key(false), 'x');
    // The program is busy for 3 seconds: y is not there yet.
    host.advance(3 * pc::pit_hz);
    EXPECT_EQ(pc::kbd_count(), 0);
    host.pump(pc::WaitReason::idle);
    EXPECT_EQ(pc::kbd_count(), 0);
    // Reading waits until seven seconds after x.
    EXPECT_EQ(pc::dos_read_key(false), 'y');
    EXPECT_EQ(pc::host()->stamp_hundredths(), 700u);
}

TEST(HeadlessHost, TimedKeysWaitInTheBufferDuringWork) {
    auto& host = start("{wait 10}p{wait 10}q");
    host.advance(pc::pit_hz);  // one second of work without waiting
    host.pump(pc::WaitReason::idle);
    EXPECT_EQ(pc::kbd_count(), 2);
}

TEST(HeadlessHost, SecondPollWithNothingBetweenTypesTheKey) {
    start("k");
    EXPECT_FALSE(pc::bios_key_waiting());  // first poll: time moves on
    EXPECT_TRUE(pc::bios_key_waiting());   // second poll with nothing between: typed
    EXPECT_EQ(pc::dos_read_key(false), 'k');
}

TEST(HeadlessHost, IdleWaitsBetweenPollsStillCountAsWaitingForAKey) {
    start("k");
    EXPECT_FALSE(pc::bios_key_waiting());
    pc::wait(pc::WaitReason::idle);  // asking whether a tune still plays lets time pass
    EXPECT_TRUE(pc::bios_key_waiting());
}

TEST(PollWatch, SecondPollWithNothingDoneBetween) {
    start("");
    pc::PollWatch watch;
    EXPECT_FALSE(watch.polled_again(pc::WaitReason::poll));
    EXPECT_FALSE(watch.polled_again(pc::WaitReason::idle));  // idle waits between do not count
    EXPECT_TRUE(watch.polled_again(pc::WaitReason::poll));
    pc::note_activity();
    EXPECT_FALSE(watch.polled_again(pc::WaitReason::poll));  // something was done between
    EXPECT_FALSE(watch.polled_again(pc::WaitReason::key));
    EXPECT_FALSE(watch.polled_again(pc::WaitReason::poll));  // a key read starts again
}

// A host presents when the video state changed, or when the blink phase
// turned on a screen where blinking shows (a text screen with its cursor).
TEST(PresentWatch, PresentsOnlyWhatWouldLookDifferent) {
    start("");
    pc::bios_set_mode(4);
    pc::PresentWatch watch;
    EXPECT_TRUE(watch.changed(0));  // nothing shown yet
    watch.presented(0, pc::PresentWatch::blink_on(0));
    EXPECT_FALSE(watch.changed(10));
    EXPECT_FALSE(watch.changed(300));  // the phase turned, but graphics do not blink
    EXPECT_GT(watch.ms_to_blink_turn(300), 1e6);
    pc::bios_write_pixel(1, 1, 3);
    EXPECT_TRUE(watch.changed(300));
    watch.presented(300, pc::PresentWatch::blink_on(300));
    watch.picture_lost();
    EXPECT_TRUE(watch.changed(310));

    pc::bios_set_mode(1);  // 40 columns with the cursor showing
    watch.presented(400, pc::PresentWatch::blink_on(400));
    EXPECT_FALSE(watch.changed(533));
    EXPECT_DOUBLE_EQ(watch.ms_to_blink_turn(400), 134);  // phases of 267 ms: the next turns at 534
    EXPECT_TRUE(watch.changed(534));
    EXPECT_EQ(watch.last_present_ms(), 400);
}

TEST(HeadlessHost, PollsWithDrawingBetweenDoNotTypeTheKey) {
    start("k");
    pc::bios_set_mode(4);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(pc::bios_key_waiting());
        pc::bios_write_pixel(i, 0, 1);
    }
}

TEST(HeadlessHost, UsedUpScriptEndsTheRunWithExitZero) {
    start("a");
    EXPECT_EQ(pc::dos_read_key(false), 'a');
    try {
        pc::dos_read_key(false);
        FAIL() << "the run should have ended";
    } catch (const pc::ProgramEnded& e) {
        EXPECT_EQ(e.exit_code, 0);
    }
    ASSERT_FALSE(pc::trace_lines().empty());
    EXPECT_EQ(pc::trace_lines().back(), "0 exit 0");
}

TEST(HeadlessHost, BreakCheckingEndsTheProgramOnCtrlC) {
    start("{Ctrl-C}");
    EXPECT_THROW(pc::dos_read_key(true), pc::ProgramEnded);
    start("{Ctrl-C}");
    EXPECT_EQ(pc::dos_read_key(false), 3);
}

TEST(HeadlessHost, WaitMsRunsOnTheVirtualClock) {
    start("", "12:00:59.95");
    pc::wait_ms(100);
    pc::TimeOfDay t = pc::dos_get_time();
    EXPECT_EQ(t.minutes, 1);
    EXPECT_EQ(t.seconds, 0);
    EXPECT_EQ(t.hundredths, 5);
}

TEST(HeadlessHost, FormattedEventsQuoteTheirTexts) {
    start("");
    pc::tracef("load %Q %d %d -> %d", "B:S7.pac", 16006, 2, -1);
    pc::tracef("key 0x%02X", 0x0D);
    pc::tracef("text %d %d %Q", 0, 24, "say \"hi\"");
    ASSERT_EQ(pc::trace_lines().size(), 3u);
    EXPECT_EQ(pc::trace_lines()[0], "0 load \"B:S7.pac\" 16006 2 -> -1");
    EXPECT_EQ(pc::trace_lines()[1], "0 key 0x0D");
    EXPECT_EQ(pc::trace_lines()[2], "0 text 0 24 \"say \\\"hi\\\"\"");
}

TEST(HeadlessHost, TranscriptQuotesTexts) {
    EXPECT_EQ(pc::quoted("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(pc::quoted(std::string("\x07\x81 ok", 5)), "\"\\x07\\x81 ok\"");
}

}  // namespace
