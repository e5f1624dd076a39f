// SPDX-License-Identifier: GPL-2.0-or-later
// The hosts' one choice of how to wait: a table of the facts at a wait, and
// the waits of a program that polls around a tune's end.
#include <gtest/gtest.h>

#include "hosts/headless/headless_host.h"
#include "pc/sleep_choice.h"
#include "pc/timer.h"
#include "pc/trace.h"
#include "pc/video.h"

namespace {

using pc::SleepChoice;
using pc::WaitReason;

constexpr WaitReason key = WaitReason::key, poll = WaitReason::poll, idle = WaitReason::idle;

struct Case {
    WaitReason why;
    bool repeated_poll, tune_playing, tune_just_ended, blink_due;
    SleepChoice expected;
};

TEST(SleepChoice, FromTheFactsAtAWait) {
    const Case cases[] = {
        // A wait for time passes time, whatever else holds.
        {idle, false, false, false, false, SleepChoice::until_tick},
        {idle, false, true, false, true, SleepChoice::until_tick},
        {idle, false, false, true, false, SleepChoice::until_tick},
        // A poll made once goes straight back, also while a tune plays or a cursor blinks.
        {poll, false, false, false, false, SleepChoice::none},
        {poll, false, true, false, false, SleepChoice::none},
        {poll, false, false, false, true, SleepChoice::none},
        // A poll again with nothing between waits for a key, or for the tune to end.
        {poll, true, false, false, false, SleepChoice::until_key},
        {poll, true, false, false, true, SleepChoice::until_key_or_blink},
        {poll, true, true, false, false, SleepChoice::until_tune_change},
        {poll, true, true, false, true, SleepChoice::until_tune_change},
        // ... but not right after the tune's end: the program goes on from it.
        {poll, true, false, true, false, SleepChoice::none},
        {poll, true, false, true, true, SleepChoice::none},
        // A key read waits for the key, the tune's end just before it or not.
        {key, false, false, false, false, SleepChoice::until_key},
        {key, false, false, true, false, SleepChoice::until_key},
        {key, false, false, false, true, SleepChoice::until_key_or_blink},
        {key, false, true, false, false, SleepChoice::until_tune_change},
    };
    for (const Case& c : cases) {
        pc::WaitFacts f;
        f.why = c.why;
        f.repeated_poll = c.repeated_poll;
        f.tune_playing = c.tune_playing;
        f.tune_just_ended = c.tune_just_ended;
        f.blink_due = c.blink_due;
        EXPECT_EQ(pc::choose_sleep(f), c.expected)
            << "why " << static_cast<int>(c.why) << " repeated " << c.repeated_poll << " tune " << c.tune_playing
            << " just ended " << c.tune_just_ended << " blink " << c.blink_due;
    }
}

TEST(SleepChoice, OnlyTheKeyChoicesWaitForAKey) {
    EXPECT_FALSE(pc::waits_for_key(SleepChoice::none));
    EXPECT_FALSE(pc::waits_for_key(SleepChoice::until_tick));
    EXPECT_TRUE(pc::waits_for_key(SleepChoice::until_tune_change));
    EXPECT_TRUE(pc::waits_for_key(SleepChoice::until_key_or_blink));
    EXPECT_TRUE(pc::waits_for_key(SleepChoice::until_key));
}

void tune_tick() { pc::end_of_interrupt(); }

void fresh() {
    headless::Options o;
    o.embedded = true;
    headless::start(o);
    pc::bios_set_mode(4);  // graphics: nothing blinks
}

// "while (tune_playing() && !key_waiting()) {}", then "if (key_waiting())"
// and a pause: the waits around the tune's end are the program's own steps,
// not a wait for a key.
TEST(WaitWatch, PollsJustAfterATuneEndedGoOn) {
    fresh();
    pc::WaitWatch watch;
    pc::set_timer_vector(tune_tick);
    EXPECT_EQ(watch.choose(idle), SleepChoice::until_tick);  // tune_playing()
    EXPECT_EQ(watch.choose(poll), SleepChoice::none);        // key_waiting(), the first time
    EXPECT_EQ(watch.choose(idle), SleepChoice::until_tick);
    EXPECT_EQ(watch.choose(poll), SleepChoice::until_tune_change);
    EXPECT_EQ(watch.choose(idle), SleepChoice::until_tick);
    pc::set_timer_vector(pc::rom_timer_routine);       // the tune ends during that wait
    EXPECT_EQ(watch.choose(poll), SleepChoice::none);  // the loop's last key_waiting()
    EXPECT_TRUE(watch.facts().repeated_poll);
    EXPECT_TRUE(watch.facts().tune_just_ended);
    EXPECT_EQ(watch.choose(poll), SleepChoice::none);        // the if (key_waiting()) after it
    EXPECT_EQ(watch.choose(idle), SleepChoice::until_tick);  // delay(200)
}

// A program that goes on polling after the tune has ended does wait for a key.
TEST(WaitWatch, PollingOnAfterATuneWaitsForAKey) {
    fresh();
    pc::WaitWatch watch;
    pc::set_timer_vector(tune_tick);
    EXPECT_EQ(watch.choose(idle), SleepChoice::until_tick);
    pc::set_timer_vector(pc::rom_timer_routine);
    EXPECT_EQ(watch.choose(poll), SleepChoice::none);
    EXPECT_EQ(watch.choose(poll), SleepChoice::none);
    EXPECT_EQ(watch.choose(poll), SleepChoice::until_key);
    EXPECT_EQ(watch.choose(poll), SleepChoice::until_key);
    // Drawing between two polls makes the second a single one again.
    pc::bios_write_pixel(0, 0, 1);
    EXPECT_EQ(watch.choose(poll), SleepChoice::none);
}

// Before any tune, and once a key read came after one, two polls in a row wait for a key.
TEST(WaitWatch, WithoutARecentTuneASecondPollWaitsForAKey) {
    fresh();
    pc::WaitWatch watch;
    EXPECT_EQ(watch.choose(poll), SleepChoice::none);
    EXPECT_EQ(watch.choose(poll), SleepChoice::until_key);

    pc::set_timer_vector(tune_tick);
    EXPECT_EQ(watch.choose(key), SleepChoice::until_tune_change);
    pc::set_timer_vector(pc::rom_timer_routine);
    EXPECT_EQ(watch.choose(key), SleepChoice::until_key);
    EXPECT_EQ(watch.choose(poll), SleepChoice::none);
    EXPECT_EQ(watch.choose(poll), SleepChoice::until_key);
}

// A blinking text screen bounds the sleep by the blink phase.
TEST(WaitWatch, ATextScreenBlinks) {
    fresh();
    pc::bios_set_mode(1);
    pc::WaitWatch watch;
    EXPECT_EQ(watch.choose(key), SleepChoice::until_key_or_blink);
}

}  // namespace
