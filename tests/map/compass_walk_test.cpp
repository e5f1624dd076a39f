// SPDX-License-Identifier: GPL-2.0-or-later
// The map walk: compass keys, the go-back rule, the name on row 0, the car,
// and the map change with its compass.
#include <gtest/gtest.h>

#include "map/compass_walk.h"
#include "tests/map/map_machine.h"

using namespace map_test;
using namespace states;

namespace {

// The names drawn on row 0 during a walk, in order.
std::vector<std::string> names_shown() {
    std::vector<std::string> out;
    for (const std::string& e : events())
        if (starts_with(e, "text ") && e.find(" 0 2 3 0 ") != std::string::npos) out.push_back(e);
    return out;
}

std::string name_event(const char* name) {
    int col = 20 - static_cast<int>(std::strlen(name)) / 2;
    return text_event(col, 0, 2, 3, name);
}

// A walk from `start` with the keys, to its end by Escape.
void walk(int start, const std::string& keys, int capital = 0) {
    map_machine(block_disk(), keys + "{Esc}");
    capital_mode = static_cast<int16_t>(capital);
    arrange_random(start, state_count);
    EXPECT_TRUE(run_until_keys_end([] { compass_walk(); }));
}

TEST(CompassWalk, NorthSouthNorthByTheGoBackRule) {
    walk(alabama, "NSN");
    std::vector<std::string> expected = {name_event("Alabama"), name_event("Tennessee"), name_event("Alabama"),
                                         name_event("Tennessee")};
    EXPECT_EQ(names_shown(), expected);
    EXPECT_TRUE(image_at(label_points[tennessee].x, label_points[tennessee].y, car_mark));
}

TEST(CompassWalk, TheOldNameGivesWayToSeventeenSpaces) {
    walk(alabama, "8");
    EXPECT_TRUE(in_order(
        events(), {name_event("Alabama"), text_event(17, 0, 0, 0, "                 "), name_event("Tennessee")}));
}

TEST(CompassWalk, AllTheCompassKeys) {
    // Digits, letters in either case and the arrows; Mississippi west is Louisiana.
    walk(alabama, "w6{Up}2e{Down}");
    // Alabama -W-> Mississippi -6(E)-> back by go-back: Alabama; Up -> Tennessee;
    // 2 (S) after north -> back to Alabama; e -> Georgia; Down -> Florida.
    std::vector<std::string> expected = {name_event("Alabama"),   name_event("Mississippi"), name_event("Alabama"),
                                         name_event("Tennessee"), name_event("Alabama"),     name_event("Georgia"),
                                         name_event("Florida")};
    EXPECT_EQ(names_shown(), expected);
}

TEST(CompassWalk, ADirectionWithoutANeighbourMovesNothingButKeepsTheGoBackFlag) {
    // South Dakota east is Minnesota; Minnesota has no north. South after
    // that north sets the go-back flag, so the car goes back to South Dakota
    // and not to Iowa, Minnesota's southern neighbour.
    walk(south_dakota, "ENS");
    std::vector<std::string> expected = {name_event("South Dakota"), name_event("Minnesota"),
                                         name_event("South Dakota")};
    EXPECT_EQ(names_shown(), expected);
}

TEST(CompassWalk, OtherKeysAreIgnored) {
    walk(alabama, "xq{Space}{Alt-S}1{F12}N");
    std::vector<std::string> expected = {name_event("Alabama"), name_event("Tennessee")};
    EXPECT_EQ(names_shown(), expected);
}

TEST(CompassWalk, WestFromIdahoLoadsTheWestMapWithItsCompass) {
    walk(idaho, "W");
    std::vector<std::string> ev = events();
    EXPECT_TRUE(in_order(ev, {"load \"nsew.pic\" 854 1 -> 1", "picture \"krv48\"", name_event("Idaho"),
                              "picture \"west.map\"", name_event("Oregon")}));
    EXPECT_TRUE(image_at(40, 110, compass_image));
    EXPECT_TRUE(image_at(label_points[oregon].x, label_points[oregon].y, car_mark));
}

TEST(CompassWalk, TheCompassOfTheMainMapStandsAtTheLeft) {
    walk(alabama, "");
    EXPECT_TRUE(image_at(0, 140, compass_image));
    EXPECT_TRUE(image_at(label_points[alabama].x, label_points[alabama].y, car_mark));
}

TEST(CompassWalk, NoMapIsLoadedForAMoveOnTheSameMap) {
    walk(washington, "N");  // Washington north is Alaska, on the same map
    EXPECT_EQ(count_prefix(events(), "picture "), 1);
    EXPECT_EQ(names_shown().back(), name_event("Alaska"));
}

TEST(CompassWalk, CapitalNamesAreCentred) {
    walk(utah, "S", 1);  // Salt Lake City, then Phoenix
    std::vector<std::string> expected = {text_event(13, 0, 2, 3, "Salt Lake City"), text_event(17, 0, 2, 3, "Phoenix")};
    EXPECT_EQ(names_shown(), expected);
    EXPECT_TRUE(image_at(capital_points[arizona].x, capital_points[arizona].y, car_mark));

    walk(oklahoma, "", 1);
    EXPECT_EQ(names_shown().front(), text_event(14, 0, 2, 3, "Oklahoma City"));
}

TEST(CompassWalk, TheCarLeavesTheMapAsItWas) {
    // Kansas to Nebraska: the block under Kansas's point comes back when the car leaves.
    map_machine(block_disk());
    show_map_for(-1, kansas);
    std::vector<uint8_t> clean(pc::frame_buffer(), pc::frame_buffer() + pc::frame_buffer_size);
    walk(kansas, "N");
    const uint8_t* frame = pc::frame_buffer();
    Point k = label_points[kansas];
    for (int r = 0; r < 4; ++r) {
        size_t at = static_cast<size_t>(((k.y + r) % 2 ? 8192 : 0) + 80 * ((k.y + r) / 2) + k.x / 4);
        EXPECT_EQ(frame[at], clean[at]);
        EXPECT_EQ(frame[at + 1], clean[at + 1]);
    }
}

}  // namespace
