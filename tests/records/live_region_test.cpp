// SPDX-License-Identifier: GPL-2.0-or-later
// The window's announcements against the cases of live_region_cases.txt, the
// same table the page's live region is checked against
// (live_region_cases.mjs): each case's events at their stamps, then what is
// announced once everything is due.
#include "records/live_region.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Event {
    uint64_t ms = 0;
    std::string event;
};

struct Case {
    std::string name;
    std::vector<Event> events;
    std::vector<std::string> said;
};

std::vector<Case> read_cases() {
    std::vector<Case> cases;
    std::ifstream in(std::string(KORV_SOURCE_DIR) + "/tests/records/live_region_cases.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("case ", 0) == 0) {
            cases.push_back({line.substr(5), {}, {}});
        } else if (line.rfind("say ", 0) == 0 && !cases.empty()) {
            cases.back().said.push_back(line.substr(4));
        } else if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0])) && !cases.empty()) {
            size_t space = line.find(' ');
            cases.back().events.push_back({std::stoull(line.substr(0, space)) * 10, line.substr(space + 1)});
        }
    }
    return cases;
}

std::vector<std::string> announcements(const Case& c) {
    records::LiveRegion region;
    std::vector<std::string> said;
    for (const Event& e : c.events) {
        region.event(e.event, e.ms);
        for (std::string& s : region.take()) said.push_back(std::move(s));
    }
    uint64_t due = region.next_due();
    while (due != records::LiveRegion::nothing_due) {
        region.run_until(due);
        due = region.next_due();
    }
    for (std::string& s : region.take()) said.push_back(std::move(s));
    return said;
}

TEST(LiveRegion, SaysWhatThePageSays) {
    std::vector<Case> cases = read_cases();
    ASSERT_GE(cases.size(), 8u);
    for (const Case& c : cases) EXPECT_EQ(announcements(c), c.said) << c.name;
}

TEST(LiveRegion, NothingIsDueUntilTheScreenIsQuiet) {
    records::LiveRegion region;
    region.event("mode 4", 0);
    region.event("text 0 23 3 0 0 \"Which state comes next?\"", 1000);
    EXPECT_EQ(region.next_due(), 1000 + records::LiveRegion::quiet_ms);
    region.run_until(1000 + records::LiveRegion::quiet_ms - 1);
    EXPECT_TRUE(region.take().empty());
    region.run_until(1000 + records::LiveRegion::quiet_ms);
    EXPECT_EQ(region.take(), std::vector<std::string>{"Which state comes next?"});
    EXPECT_EQ(region.next_due(), records::LiveRegion::nothing_due);
}

}  // namespace
