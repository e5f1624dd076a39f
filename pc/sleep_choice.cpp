// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/sleep_choice.h"

#include "pc/rgb.h"
#include "pc/timer.h"
#include "pc/video.h"

namespace pc {

SleepChoice choose_sleep(const WaitFacts& f) {
    if (f.why == WaitReason::idle) return SleepChoice::until_tick;
    // A single poll is a program looking up from its work; it must go on at
    // once, and it must never be left asleep until a key.
    if (f.why == WaitReason::poll && !f.repeated_poll) return SleepChoice::none;
    // The program learns that the tune ended when it asks, and that asking is
    // no wait: the next poll or two may be its reaction to the end (the title
    // checks once more for a key and goes on to its pause), not a wait for a key.
    if (f.why == WaitReason::poll && f.tune_just_ended) return SleepChoice::none;
    if (f.tune_playing) return SleepChoice::until_tune_change;
    return f.blink_due ? SleepChoice::until_key_or_blink : SleepChoice::until_key;
}

bool waits_for_key(SleepChoice choice) {
    return choice == SleepChoice::until_tune_change || choice == SleepChoice::until_key_or_blink ||
           choice == SleepChoice::until_key;
}

SleepChoice WaitWatch::choose(WaitReason why) {
    facts_.why = why;
    facts_.repeated_poll = polls_.polled_again(why);
    facts_.tune_playing = timer_vector() != rom_timer_routine;
    if (facts_.tune_playing) {
        tune_seen_ = true;
        polls_without_tune_ = 0;
    } else if (why == WaitReason::key) {
        polls_without_tune_ = UINT32_MAX;  // waiting for a key, the program has taken the end in
    } else if (why == WaitReason::poll && polls_without_tune_ < UINT32_MAX) {
        ++polls_without_tune_;
    }
    facts_.tune_just_ended = tune_seen_ && !facts_.tune_playing && polls_without_tune_ <= 2;
    facts_.blink_due = screen_blinks(video());
    return choose_sleep(facts_);
}

}  // namespace pc
