// SPDX-License-Identifier: GPL-2.0-or-later
// A series of journeys from the menu item to Escape: the destination order
// across series, leaving at the out-of-time screen, a region with no state.
#include <gtest/gtest.h>

#include "tests/journeys/journey_machine.h"

using namespace journey_test;
using namespace states;

namespace {

// Runs play_journeys with the region; true when it returned by itself.
bool series(int region_value, const std::string& keys, int capital = 0) {
    // Drive B stays empty here, so an arrival stops at the Picture Disk prompt and the keys must
    // answer it.
    journey_machine(keys);
    region = static_cast<int16_t>(region_value);
    capital_mode = static_cast<int16_t>(capital);
    return run_until_keys_end([] { play_journeys(); });
}

// The destination names drawn after "End:".
std::vector<std::string> destinations_shown() {
    std::vector<std::string> out;
    // The prefix is 16 characters long with its last space, so substr(16) leaves the name in its
    // quotes, ready to compare with pc::quoted.
    for (const std::string& e : events())
        if (starts_with(e, "text 5 19 3 0 0 ")) out.push_back(e.substr(16));
    return out;
}

TEST(JourneySeries, TwoSeriesWithTheSameRegionContinueTheDestinationOrder) {
    // -1 differs from region 0, so prepare_destinations makes a new order, copied before any
    // series uses it.
    list_region = -1;
    prepare_destinations(0);
    std::vector<int> order(destination_list, destination_list + 3);

    ASSERT_TRUE(series(0, "{Esc}"));
    EXPECT_EQ(destinations_shown(), std::vector<std::string>{pc::quoted(state_names[order[0]])});
    // Each Escape ends a series after one destination, so this one must show order[1]. Capital
    // mode changes the name drawn, not the place in the order.
    ASSERT_TRUE(series(0, "{Esc}", 1));
    EXPECT_EQ(destinations_shown(), std::vector<std::string>{pc::quoted(capital_names[order[1]])});
    EXPECT_TRUE(in_order(events(), {"mode 4", capital_question}));
    ASSERT_TRUE(series(0, "{Esc}"));
    EXPECT_EQ(destinations_shown(), std::vector<std::string>{pc::quoted(state_names[order[2]])});
}

// The next journey of a series of region 9 goes from `start` to `destination`.
void arrange_journey(int start, int destination) {
    // The series keeps the list of an unchanged region, so the entry replaced here is the one it
    // takes. The replacement has to follow prepare_destinations, which fills the list.
    list_region = -1;
    prepare_destinations(9);
    destination_list[destination_index] = static_cast<int16_t>(destination);
    arrange_random(start, state_count);
}

TEST(JourneySeries, EscapeAtTheOutOfTimeScreenLeavesTheSeries) {
    arrange_journey(rhode_island, connecticut);
    // The second xyz runs out the time, so Escape is read by the out-of-time screen and not by a
    // question.
    EXPECT_TRUE(series(9, wrong_answers(1) + "xyz{Enter}{Esc}"));
    std::vector<std::string> ev = events();
    EXPECT_TRUE(in_order(ev, {text_event(7, 18, 3, 0, "Rhode Island"), text_event(5, 19, 3, 0, "Connecticut"),
                              text_event(1, 24, 3, 0, "  YOU ARE OUT OF TIME  ")}));
    EXPECT_EQ(count_prefix(ev, "text 0 18 2 3 0 \"Start:\""), 1);
    EXPECT_EQ(ev.back(), "stop");  // the out-of-time tune, stopped by the key
}

TEST(JourneySeries, AnyOtherKeyThereStartsTheNextJourney) {
    arrange_journey(rhode_island, connecticut);
    // Space leaves the out-of-time screen, and Escape then answers the next journey's question.
    // Hence "Start:" is drawn twice.
    EXPECT_TRUE(series(9, wrong_answers(1) + "xyz{Enter}{Space}{Esc}"));
    std::vector<std::string> ev = events();
    EXPECT_TRUE(in_order(
        ev, {text_event(1, 24, 3, 0, "  YOU ARE OUT OF TIME  "), text_event(0, 18, 2, 3, "Start:"), question}));
    EXPECT_EQ(count_prefix(ev, "text 0 18 2 3 0 \"Start:\""), 2);
}

TEST(JourneySeries, AnArrivalIsFollowedByTheNextJourney) {
    arrange_journey(kansas, missouri);
    // The first Escape answers the Picture Disk prompt, the second ends the next journey at its
    // question.
    EXPECT_TRUE(series(9, "Missouri{Enter}{Esc}{Esc}"));
    std::vector<std::string> ev = events();
    EXPECT_TRUE(in_order(ev, {text_event(0, 24, 3, 0, "You made it! Congratulations!"), "delay 600",
                              text_event(0, 18, 2, 3, "Start:")}));
}

TEST(JourneySeries, ARegionWithNoStateOffersNoJourney) {
    EXPECT_TRUE(series(5, "x"));
    std::vector<std::string> ev = events();
    EXPECT_TRUE(
        in_order(ev, {"mode 4", "picture \"krv48\" -> 1",
                      text_event(0, 23, 3, 0, "There are no journeys on this disk!"), press_any_key, "key 0x78"}));
    // Neither the "Start:" line nor the start tune appears, so no journey was begun before the
    // return.
    EXPECT_EQ(count_prefix(ev, "text 0 18 "), 0);
    EXPECT_EQ(count_prefix(ev, "tune "), 0);
}

}  // namespace
