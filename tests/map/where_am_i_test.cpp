// SPDX-License-Identifier: GPL-2.0-or-later
// The where-am-I view: the texts, the neighbours in slot order with the car
// flashing, and the hour it costs.
#include <gtest/gtest.h>

#include "journey_clock/journey_clock.h"
#include "map/where_am_i.h"
#include "tests/map/map_machine.h"

using namespace map_test;
using namespace states;

namespace {

class WhereAmI : public ::testing::Test {
protected:
    void SetUp() override { map_machine(block_disk()); }

    // The view on the state's own map with a clock of ten hours from 8:00 am.
    int help_in(int state, int capital) {
        capital_mode = static_cast<int16_t>(capital);
        fill_current_names(capital);
        show_map_for(-1, state);
        start_clock(state, state == kansas ? missouri : kansas);
        pc::trace_lines().clear();
        return show_where_am_i(state, on_west_map[state]);
    }
};

// The events from the view's own texts and waits, in order.
std::vector<std::string> view_events() {
    std::vector<std::string> out;
    for (const std::string& e : events())
        if (starts_with(e, "clear ") || starts_with(e, "text 0 24 ") || starts_with(e, "delay ")) out.push_back(e);
    return out;
}

TEST_F(WhereAmI, NamesTheStateThenEachNeighbourForOneAndAHalfSeconds) {
    EXPECT_EQ(help_in(kansas, 0), 1);
    std::vector<std::string> expected = {
        "clear 23",
        "clear 24",
        "clear 24",
        text_event(0, 24, 3, 0, "You're in Kansas."),
        "delay 100",
        "clear 24",
        text_event(0, 24, 3, 0, "Kansas borders:"),
        "clear 24",
        text_event(0, 24, 3, 0, "Colorado"),
        "delay 150",
        "clear 24",
        text_event(0, 24, 3, 0, "Missouri"),
        "delay 150",
        "clear 24",
        text_event(0, 24, 3, 0, "Nebraska"),
        "delay 150",
        "clear 24",
        text_event(0, 24, 3, 0, "Oklahoma"),
        "delay 150",
    };
    EXPECT_EQ(view_events(), expected);
    // One hour on the clock.
    EXPECT_EQ(journey_clock.hour, 9);
    EXPECT_EQ(journey_clock.elapsed_hours, 1);
    EXPECT_TRUE(in_order(events(), {text_event(0, 24, 3, 0, "Oklahoma"), text_event(13, 21, 3, 0, " 9:00 am CST")}));
}

struct FlashCase {
    int state;
    std::vector<Point> points;  // the neighbours' points on the map shown, in slot order
};

TEST_F(WhereAmI, TheCarFlashesAtEachNeighbourOnTheMapShown) {
    const FlashCase cases[] = {
        {kansas, {{112, 80}, {188, 83}, {148, 64}, {152, 97}}},
        {nevada, {{72, 110}, {22, 72}, {64, 33}, {37, 37}, {76, 74}}},  // California and Oregon seen from the main map
        {california, {{278, 116}, {270, 106}, {262, 96}, {212, 29}, {175, 143}}},
    };
    for (const FlashCase& c : cases) {
        show_map_for(-1, c.state);
        start_clock(c.state, c.state == kansas ? missouri : kansas);
        std::vector<uint8_t> before = screen_pixels();
        std::vector<Point> seen = flashes_during(c.points, [&] { show_where_am_i(c.state, on_west_map[c.state]); });
        EXPECT_EQ(seen, c.points) << state_names[c.state];
        // Each flash was drawn twice by exclusive-or: the map is as it was.
        std::vector<uint8_t> after = screen_pixels();
        for (size_t i = 8 * 320; i < 18 * 8 * 320; ++i) ASSERT_EQ(after[i], before[i]) << state_names[c.state];
    }
}

TEST_F(WhereAmI, CapitalModeNamesTheCapitals) {
    help_in(kansas, 1);
    std::vector<std::string> ev = events();
    EXPECT_TRUE(in_order(ev, {text_event(0, 24, 3, 0, "You're in Topeka."), text_event(0, 24, 3, 0, "Topeka borders:"),
                              text_event(0, 24, 3, 0, "Denver"), text_event(0, 24, 3, 0, "Jefferson City"),
                              text_event(0, 24, 3, 0, "Lincoln"), text_event(0, 24, 3, 0, "Oklahoma City")}));
}

TEST_F(WhereAmI, BoatNeighboursFlashToo) {
    help_in(california, 0);
    std::vector<std::string> ev = events();
    EXPECT_TRUE(in_order(
        ev, {text_event(0, 24, 3, 0, "Arizona"), text_event(0, 24, 3, 0, "Nevada"), text_event(0, 24, 3, 0, "Oregon"),
             text_event(0, 24, 3, 0, "Alaska"), text_event(0, 24, 3, 0, "Hawaii")}));
    EXPECT_EQ(count_prefix(ev, "delay 150"), 5);
}

TEST_F(WhereAmI, HelpAtSevenInTheEveningDoesNotStopForTheNight) {
    capital_mode = 0;
    show_map_for(-1, florida);
    start_clock(florida, washington);
    journey_clock.hour = 19;
    pc::trace_lines().clear();
    EXPECT_EQ(show_where_am_i(florida, 0), 1);
    EXPECT_EQ(journey_clock.hour, 20);
    EXPECT_EQ(count_prefix(events(), "text 0 24 3 0 0 \"Time to stop for the night.\""), 0);
    EXPECT_EQ(count_prefix(events(), "tune "), 0);
}

TEST_F(WhereAmI, ReportsWhenTheHourUsedUpTheTime) {
    show_map_for(-1, kansas);
    start_clock(kansas, missouri);
    journey_clock.elapsed_hours = journey_clock.limit_hours;
    EXPECT_EQ(show_where_am_i(kansas, 0), 0);
}

TEST_F(WhereAmI, WithoutTheTimerNoTimePasses) {
    timer_on = 0;
    EXPECT_EQ(help_in(kansas, 0), 1);
    EXPECT_EQ(count_prefix(events(), "text 13 21 "), 0);
}

}  // namespace
