// SPDX-License-Identifier: GPL-2.0-or-later
// Readers of the transcript beside one another: the trip log and the
// read-aloud both see every line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "pc/trace.h"

namespace {

std::vector<std::string> first, second;
void to_first(const std::string& line) { first.push_back(line); }
void to_second(const std::string& line) { second.push_back(line); }
void nowhere(const std::string&) {}

TEST(TraceObservers, EachReaderSeesEveryLineOnceUntilAllAreRemoved) {
    headless::Options o;
    o.embedded = true;
    headless::start(o);
    first.clear();
    second.clear();
    ASSERT_TRUE(pc::trace_observe(to_first));
    ASSERT_TRUE(pc::trace_observe(to_second));
    ASSERT_TRUE(pc::trace_observe(to_first));  // once is enough
    pc::trace("mode 4");
    EXPECT_EQ(first, std::vector<std::string>{"0 mode 4"});
    EXPECT_EQ(second, first);
    // Room for a few; then a plain no.
    EXPECT_TRUE(pc::trace_observe(nowhere));
    pc::trace_observe(nullptr);
    pc::trace("mode 1");
    EXPECT_EQ(first.size(), 1u);
    EXPECT_EQ(second.size(), 1u);
}

}  // namespace
