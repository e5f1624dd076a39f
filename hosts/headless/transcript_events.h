// Reading the in-memory transcript back, for tests and tools: the events
// without their time stamps.
#pragma once
#include <string>
#include <vector>

#include "pc/trace.h"

namespace headless {

// The transcript without its time stamps.
inline std::vector<std::string> events() {
    std::vector<std::string> out;
    for (const std::string& line : pc::trace_lines()) {
        size_t space = line.find(' ');
        out.push_back(space == std::string::npos ? line : line.substr(space + 1));
    }
    return out;
}

// The transcript lines that begin with this event word.
inline std::vector<std::string> events_of(const std::string& word) {
    std::vector<std::string> out;
    for (const std::string& e : events())
        if (e.compare(0, word.size() + 1, word + " ") == 0) out.push_back(e);
    return out;
}

}  // namespace headless
