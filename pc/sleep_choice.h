// SPDX-License-Identifier: GPL-2.0-or-later
// What a host may do at a wait of the program: go straight back, let time
// pass, or sleep until a key (or the tune's end, or the blink phase turning).
// Every host asks here, so that the window, the page and the headless runs
// agree on when a program is only waiting for a key.
#pragma once
#include <cstdint>

#include "pc/host.h"

namespace pc {

// What the host knows at a wait, besides its own clocks.
struct WaitFacts {
    WaitReason why = WaitReason::idle;
    // A poll right after another with nothing observable done in between (PollWatch).
    bool repeated_poll = false;
    // The tune player's tick routine holds the timer.
    bool tune_playing = false;
    // A tune ended so recently that the program may still be reacting to it:
    // the end was seen at this poll or at the one before it.
    bool tune_just_ended = false;
    // The screen shows something that blinks (a text mode's cursor or blinking text).
    bool blink_due = false;
};

enum class SleepChoice {
    none,                // back to the program at once: it is busy between polls
    until_tick,          // the program waits for time to pass: until the next tick or whatever is due sooner
    until_tune_change,   // only a key or the tune's end changes anything (its ticks must still run)
    until_key_or_blink,  // only a key changes anything; the blink phase still turns on the screen
    until_key,           // only a key changes anything: nothing else needs a timer
};

SleepChoice choose_sleep(const WaitFacts& facts);

// True for the choices in which the program waits for nothing but a key (a
// scripted host types its next untimed key then).
bool waits_for_key(SleepChoice choice);

// Gathers the facts at each wait and answers with the choice. A host gives
// it every wait, in order.
class WaitWatch {
public:
    SleepChoice choose(WaitReason why);
    // The facts of the last wait given to choose().
    const WaitFacts& facts() const { return facts_; }

private:
    PollWatch polls_;
    WaitFacts facts_;
    bool tune_seen_ = false;           // a tune has played during this run
    uint32_t polls_without_tune_ = 0;  // polls seen since the tune was last seen playing
};

}  // namespace pc
