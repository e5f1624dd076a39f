// SPDX-License-Identifier: GPL-2.0-or-later
// Moves of a journey, played whole: arrival with its picture, the change of
// maps with the route redraw, zones, boats, the waypoint, going back.
#include <gtest/gtest.h>

#include "tests/journeys/journey_machine.h"

using namespace journey_test;
using namespace states;

namespace {

struct ArrivalCase {
    int capital;
    const char* keys;
    const char* picture;
};

TEST(JourneyMoves, AWholeJourneyToArrivalAndTheDestinationsPicture) {
    const ArrivalCase cases[] = {{0, "Iowa{Enter}Illinois{Enter}", "B:S11.pac"},
                                 {1, "Des Moines{Enter}Springfield{Enter}", "B:C11.pac"}};
    for (const ArrivalCase& c : cases) {
        EXPECT_TRUE(journey(nebraska, illinois, c.keys, c.capital, {"S11.pac", "C11.pac"}));
        std::vector<std::string> ev = events();
        const std::string& ask = c.capital ? capital_question : question;
        EXPECT_TRUE(in_order(ev, {"picture \"krv48\" -> 1",
                                  tune_event(start_tune),
                                  text_event(0, 18, 2, 3, "Start:"),
                                  text_event(0, 19, 2, 3, "End:"),
                                  text_event(0, 20, 2, 3, "By:"),
                                  text_event(0, 21, 2, 3, "Time:"),
                                  text_event(13, 21, 3, 0, " 8:00 am CST"),
                                  ask,
                                  tune_event(driving_tune),
                                  "delay 4",
                                  ask,
                                  tune_event(driving_tune),
                                  "delay 4",
                                  "clear 24",
                                  text_event(0, 24, 3, 0, "You made it! Congratulations!"),
                                  "delay 100",
                                  "load \"" + std::string(c.picture) + "\" 16006 2 -> 1",
                                  "colours 16 0",
                                  tune_event(arrival_tune),
                                  "delay 600"}))
            << c.picture;
        EXPECT_EQ(events().back(), "delay 600");
        EXPECT_EQ(count_prefix(ev, "text 0 23 3 0 0 \"There is no picture"), 0);
        EXPECT_EQ(current_state, illinois);
        ASSERT_EQ(route_count, 3);
        EXPECT_EQ(route[0], nebraska);
        EXPECT_EQ(route[1], iowa);
        EXPECT_EQ(route[2], illinois);
    }
}

TEST(JourneyMoves, ThereIsNoPictureForAMissingOne) {
    // The Picture Disk prompt, answered with Escape.
    EXPECT_TRUE(journey(kansas, missouri, "Missouri{Enter}{Esc}"));
    EXPECT_TRUE(in_order(
        events(),
        {text_event(0, 24, 3, 0, "You made it! Congratulations!"), "text 10 6 15 0 0 \"Please place a Picture Disk\"",
         text_event(0, 23, 3, 0, "There is no picture for Missouri"), tune_event(arrival_tune)}));
    EXPECT_TRUE(journey(kansas, missouri, "Jefferson City{Enter}{Esc}", 1));
    EXPECT_TRUE(in_order(events(), {text_event(0, 23, 3, 0, "There is no picture for Jefferson City")}));
}

TEST(JourneyMoves, ArizonaToCaliforniaChangesMapsHalfway) {
    EXPECT_TRUE(journey(arizona, california, "California{Enter}", 0, {"S4.pac"}));
    std::vector<std::string> ev = events();
    // Arizona (72, 110) to its border (56, 109): 16 steps on the main map;
    // then the zone, the west map, the route redrawn without delays, and
    // California's side (273, 116) to (263, 110): 10 steps.
    std::vector<std::string> first = events_between(ev, tune_event(driving_tune), "text 0 24 3 0 0 \"Going from");
    std::vector<std::string> second = events_between(ev, "picture \"west.map\"", "clear 24");
    EXPECT_EQ(count_prefix(first, "delay 4"), 16);
    EXPECT_EQ(count_prefix(first, "picture "), 0);
    EXPECT_EQ(count_prefix(second, "delay 4"), 10);
    EXPECT_TRUE(in_order(ev, {tune_event(driving_tune), text_event(0, 24, 3, 0, "Going from Mountain to Pacific Time."),
                              "delay 100", "picture \"west.map\" -> 1", text_event(0, 18, 2, 3, "Start:"),
                              text_event(5, 19, 3, 0, "California"), text_event(4, 20, 3, 0, "DAY 2 at 2:00 pm PST"),
                              "delay 4", text_event(0, 24, 3, 0, "You made it! Congratulations!")}));
}

TEST(JourneyMoves, TheRouteIsRedrawnOnTheWestMap) {
    // The same move, stopped before the arrival picture covers the map.
    journey(arizona, california, "California{Enter}");
    ASSERT_EQ(find_event(events(), "picture \"west.map\" -> 1") >= 0, true);
    std::vector<uint8_t> west = map_picture(west_map);
    // Arizona painted at its point on the west map, the road from there to
    // California's border point (273, 116) drawn, California painted.
    EXPECT_TRUE(painted_around(west, {278, 116}, screen_without_car()));
    for (int x = 273; x <= 278; ++x) EXPECT_EQ(pixel(x, 116), 2) << x;
    EXPECT_TRUE(painted_around(west, label_points[california], screen_without_car()));
    EXPECT_EQ(pixel(other_map_points[nevada]), 1);
    EXPECT_TRUE(image_at(label_points[california].x & ~3, label_points[california].y, car_mark));
}

TEST(JourneyMoves, UtahToIdahoStaysInOneZone) {
    journey(utah, idaho, "Idaho{Enter}");
    std::vector<std::string> ev = events();
    EXPECT_EQ(count_prefix(ev, "text 0 24 3 0 0 \"Going from"), 0);
    EXPECT_EQ(count_prefix(ev, "picture "), 1);
    // (76, 74) to (75, 56), then Idaho's side (75, 56) to (64, 33): 18 and 23 steps.
    EXPECT_EQ(count_prefix(ev, "delay 4"), 18 + 23);
    EXPECT_TRUE(in_order(ev, {text_event(0, 24, 3, 0, "You made it! Congratulations!")}));
}

TEST(JourneyMoves, ABoatFromHawaiiToCaliforniaPassesTwoZones) {
    journey(hawaii, california, "California{Enter}");
    std::vector<std::string> ev = events();
    EXPECT_TRUE(in_order(ev, {text_event(13, 21, 3, 0, " 8:00 am AST"), tune_event(driving_tune), "clear 23",
                              text_event(0, 23, 3, 0, "On a boat to California"),
                              text_event(0, 24, 3, 0, "Going from Alaska-Hawaii to Yukon Time."), "delay 100",
                              text_event(0, 24, 3, 0, "Going from Yukon to Pacific Time."), "delay 100", "clear 23",
                              text_event(0, 24, 3, 0, "You made it! Congratulations!")}));
    EXPECT_EQ(count_prefix(ev, "text 0 24 3 0 0 \"Going from"), 2);
    EXPECT_EQ(count_prefix(ev, "picture \"west.map\""), 1);
    EXPECT_EQ(count_prefix(ev, "text 0 24 3 0 0 \"Time to stop for the night.\""), 0);
}

struct WaypointCase {
    int capital, from, to;
    int steps;
};

TEST(JourneyMoves, MichiganAndWisconsinThroughTheWaypointInCapitalModeOnly) {
    const WaypointCase cases[] = {
        // label (224, 29) to the border (204, 33), then (204, 33) to (200, 46)
        {0, michigan, wisconsin, 20 + 13},
        {0, wisconsin, michigan, 13 + 20},
        // (228, 48) by (224, 29) to (204, 33): 19 + 20 steps instead of 24
        {1, michigan, wisconsin, 19 + 20 + 15},
        {1, wisconsin, michigan, 15 + 20 + 19},
    };
    for (const WaypointCase& c : cases) {
        // Without the clock: eight hours allowed would not last the bent road.
        journey(c.from, c.to, std::string(c.capital ? capital_names[c.to] : state_names[c.to]) + "{Enter}{Esc}",
                c.capital, {}, 0);
        std::vector<std::string> ev = events();
        EXPECT_EQ(count_prefix(ev, "delay 4"), c.steps) << c.capital << " " << state_names[c.from];
        EXPECT_TRUE(in_order(ev, {text_event(0, 24, 3, 0, "You made it! Congratulations!")}));
    }
}

TEST(JourneyMoves, GoingBackIntoAVisitedStateAddsNothingToTheRoute) {
    journey(kansas, maine, "Nebraska{Enter}Kansas{Enter}Nebraska{Enter}");
    EXPECT_EQ(current_state, nebraska);
    ASSERT_EQ(route_count, 2);
    EXPECT_EQ(route[0], kansas);
    EXPECT_EQ(route[1], nebraska);
    EXPECT_EQ(count_prefix(events(), "delay 4"), 3 * (8 + 11));  // (152, 83)-(151, 75), (151, 75)-(148, 64)
}

TEST(JourneyMoves, TheRouteRedrawLeavesOutRoadsBetweenStatesThatDoNotBorder) {
    // Nevada, Utah, back to Nevada and on to California: the route holds
    // Nevada, Utah and California, and Utah does not border California.
    journey(nevada, washington, "Utah{Enter}Nevada{Enter}California{Enter}");
    EXPECT_EQ(current_state, california);
    ASSERT_EQ(route_count, 3);
    std::vector<uint8_t> west = map_picture(west_map);
    // Both painted on the west map, the road between them drawn through the midpoint.
    EXPECT_TRUE(painted_around(west, other_map_points[nevada], screen_without_car()));
    EXPECT_TRUE(painted_around(west, other_map_points[utah], screen_without_car()));
    EXPECT_EQ(pixel(275, 105), 2);
}

TEST(JourneyMoves, TheRouteRedrawReplaysBoatLegsOnTheWestMapOnly) {
    // Washington by boat to Alaska and back, to Idaho (main map: the road to
    // Alaska runs to the map's edge, no boat), and back to Washington.
    journey(washington, maine, "Alaska{Enter}Washington{Enter}Idaho{Enter}Washington{Enter}{Esc}", 0, {}, 0);
    std::vector<std::string> ev = events();
    int to_main = find_event(ev, "picture \"krv48\"");
    int to_west = find_event(ev, "picture \"west.map\"", to_main);
    ASSERT_GT(to_main, 0);
    ASSERT_GT(to_west, 0);
    std::vector<std::string> main_half(ev.begin() + to_main, ev.begin() + to_west);
    std::vector<std::string> west_half(ev.begin() + to_west, ev.end());
    // On the main map only Idaho's side of the border is driven, (60, 17) to
    // (64, 33) and back: the redraw there waits for nothing.
    EXPECT_EQ(count_prefix(main_half, "delay 4"), 16 + 16);
    // On the west map the boat from Washington's port (259, 87) to Alaska's
    // (212, 49) is replayed at the boat's pace, then (270, 87) to (264, 87).
    EXPECT_EQ(count_prefix(west_half, "delay 4"), 47 + 6);
    EXPECT_EQ(count_prefix(west_half, "text 0 23 3 0 0 \"On a boat"), 0);
    std::vector<uint8_t> west = map_picture(west_map);
    EXPECT_TRUE(painted_around(west, label_points[alaska], screen_without_car()));
    EXPECT_TRUE(painted_around(west, other_map_points[idaho], screen_without_car()));
}

TEST(JourneyMoves, BackToTheMainMapRedrawsTheRouteThere) {
    journey(idaho, maine, "Oregon{Enter}Idaho{Enter}");
    std::vector<std::string> ev = events();
    EXPECT_TRUE(in_order(ev, {"picture \"krv48\"", text_event(0, 24, 3, 0, "Going from Mountain to Pacific Time."),
                              "picture \"west.map\"", text_event(0, 24, 3, 0, "Going from Pacific to Mountain Time."),
                              "picture \"krv48\""}));
    std::vector<uint8_t> main = map_picture(main_map);
    EXPECT_TRUE(
        painted_around(main, other_map_points[oregon], screen_without_car()));  // Oregon as seen on the main map
    EXPECT_TRUE(painted_around(main, label_points[idaho], screen_without_car()));
    EXPECT_TRUE(image_at(label_points[idaho].x & ~3, label_points[idaho].y, car_mark));
}

}  // namespace
