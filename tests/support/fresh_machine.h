// Shared by the test fixtures: a fresh virtual PC on the headless host with
// the transcript kept in memory, and the screen module's globals as a program
// finds them at its start.
#pragma once
#include <string>

#include "hosts/headless/headless_host.h"
#include "screen/display.h"
#include "screen/program_kind.h"
#include "screen/text.h"

namespace test_support {

inline headless::HeadlessHost& start_program_machine(const std::string& keys, int kind,
                                                     const std::string& start_time = "12:00:00.00") {
    headless::Options o;
    o.embedded = true;
    o.transcript_in_memory = true;
    o.keys = keys;
    o.start_time = start_time;
    headless::HeadlessHost& host = headless::start(o);
    program_kind = kind;
    display_kind = 0;
    pen_x = pen_y = 0;
    entry_col = entry_row = 0;
    return host;
}

}  // namespace test_support
