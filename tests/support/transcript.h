// SPDX-License-Identifier: GPL-2.0-or-later
// Reading the transcript in tests: the lines themselves (events()), the line
// a draw_text call leaves, and counts of lines.
#pragma once
#include <string>
#include <vector>

#include "pc/trace.h"
#include "tests/support/transcript_events.h"

namespace test_support {

// The transcript line of a draw_text call.
inline std::string text_event(int col, int row, int colour, int background, const std::string& text, int xor_flag = 0) {
    return "text " + std::to_string(col) + " " + std::to_string(row) + " " + std::to_string(colour) + " " +
           std::to_string(background) + " " + std::to_string(xor_flag) + " " + pc::quoted(text);
}

inline bool starts_with(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// How many lines are exactly this event.
inline int count_of(const std::vector<std::string>& lines, const std::string& event) {
    int n = 0;
    for (const std::string& e : lines) n += e == event ? 1 : 0;
    return n;
}

// How many lines begin with this prefix.
inline int count_prefix(const std::vector<std::string>& lines, const std::string& prefix) {
    int n = 0;
    for (const std::string& e : lines) n += starts_with(e, prefix) ? 1 : 0;
    return n;
}

}  // namespace test_support
