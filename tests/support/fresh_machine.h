// SPDX-License-Identifier: GPL-2.0-or-later
// Shared by the test fixtures: a fresh virtual PC on the headless host with
// the transcript kept in memory, and the program's globals as a program
// finds them at its start. Each folder's fixture adds what its own program
// sets up (the game's graphics screen, the editor's empty set, ...).
#pragma once
#include <string>

#include "hosts/headless/headless_host.h"
#include "pc/trace.h"
#include "screen/display.h"
#include "screen/screen_state.h"
#include "screen/text.h"
#include "states/settings.h"
#include "tests/support/program_rules.h"

namespace test_support {

inline headless::HeadlessHost& fresh_machine(const std::string& keys, const ProgramRules& rules,
                                             const std::string& start_time = "12:00:00.00") {
    headless::Options o;
    o.embedded = true;
    o.transcript_in_memory = true;
    o.keys = keys;
    o.start_time = start_time;
    headless::HeadlessHost& host = headless::start(o);
    // The layers this folder may see; each folder's fixture resets its own
    // layers above them. Left as they are: the random choices and the
    // destination list (some tests play a run's series over several fresh
    // machines) and the tune player, which goes with the machine's timer
    // vector and is stopped by stop_tune.
    reset_program_globals();
    reset_screen_state();
    program_rules = rules;
    return host;
}

}  // namespace test_support
