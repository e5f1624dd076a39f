// SPDX-License-Identifier: GPL-2.0-or-later
// A fresh headless machine as the game sets it up (graphics screen, tunes
// and the clock on), for the game's tests and the journey clock's, and
// helpers for reading the transcript. It needs no code of the game itself.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "pc/trace.h"
#include "pc/video.h"
#include "screen/display.h"
#include "screen/text.h"
#include "sound/tune_player.h"
#include "states/geography.h"
#include "states/settings.h"
#include "tests/support/fresh_machine.h"
#include "tests/support/program_rules.h"
#include "tests/support/transcript.h"

namespace game_test {

// A fresh machine as the game finds it after start-up: graphics mode, tunes
// and the clock on, state mode.
inline headless::HeadlessHost& game_machine(const std::string& keys = "") {
    headless::HeadlessHost& host = test_support::fresh_machine(keys, game_rules);
    sound_on = 1;
    timer_on = 1;
    capital_mode = 0;
    set_graphics_mode(0);
    stop_tune();  // a tune left over from an earlier test
    pc::trace_lines().clear();
    return host;
}

using test_support::events;
using test_support::events_of;

using test_support::text_event;

inline bool has_event(const std::string& event) {
    for (const std::string& e : events())
        if (e == event) return true;
    return false;
}

inline int state_number(const char* name) {
    for (int s = 0; s < state_count; ++s)
        if (std::strcmp(state_names[s], name) == 0) return s;
    ADD_FAILURE() << "no state " << name;
    return 0;
}

}  // namespace game_test

namespace game_test {
inline bool pixel_is(int x, int y, int colour) { return pc::bios_read_pixel(x, y) == colour; }
}  // namespace game_test
