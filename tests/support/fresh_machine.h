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
    reset_program_globals();
    program_rules = rules;
    display_kind = 0;
    pen_x = pen_y = 0;
    entry_col = entry_row = 0;
    return host;
}

}  // namespace test_support
