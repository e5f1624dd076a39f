// SPDX-License-Identifier: GPL-2.0-or-later
// Reading the in-memory transcript back in tests: the events without their
// time stamps.
#pragma once
#include <string>
#include <vector>

#include "pc/trace.h"

namespace test_support {

// Transcript lines without their time stamps.
inline std::vector<std::string> without_stamps(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        size_t space = line.find(' ');
        out.push_back(space == std::string::npos ? line : line.substr(space + 1));
    }
    return out;
}

// The in-memory transcript without its time stamps.
inline std::vector<std::string> events() { return without_stamps(pc::trace_lines()); }

// The transcript lines that begin with this event word.
inline std::vector<std::string> events_of(const std::string& word) {
    std::vector<std::string> out;
    for (const std::string& e : events())
        if (e.compare(0, word.size() + 1, word + " ") == 0) out.push_back(e);
    return out;
}

}  // namespace test_support
