// SPDX-License-Identifier: GPL-2.0-or-later
// The geography tables are data typed in by hand; these tests check the
// properties that a mistyped entry would break, and the table operations.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>

#include "states/geography.h"

using namespace states;

namespace {

int used_slots(int s) {
    int n = 0;
    while (n < neighbour_slot_count && neighbours[s][n] != 0) ++n;
    return n;
}

Point border_towards(int from, int to) { return border_points[from][neighbour_slot(from, to)]; }

}  // namespace

TEST(GeographyTables, NeighbourRelationIsSymmetricWith114Pairs) {
    std::set<std::pair<int, int>> pairs;
    for (int a = 0; a < state_count; ++a) {
        for (int j = 0; j < neighbour_slot_count; ++j) {
            int entry = neighbours[a][j];
            if (j >= used_slots(a)) {
                EXPECT_EQ(entry, 0) << state_names[a] << " has a gap before slot " << j;
                continue;
            }
            ASSERT_GE(entry, 1);
            ASSERT_LE(entry, state_count);
            int b = entry - 1;
            EXPECT_NE(a, b) << state_names[a] << " lists itself";
            EXPECT_EQ(neighbour_slot(a, b), j) << state_names[a] << " lists " << state_names[b] << " twice";
            EXPECT_NE(neighbour_slot(b, a), neighbour_slot_count)
                << state_names[a] << " lists " << state_names[b] << " but not the other way round";
            pairs.insert({std::min(a, b), std::max(a, b)});
        }
    }
    EXPECT_EQ(pairs.size(), 114u);
}

TEST(GeographyTables, OnlyMissouriAndTennesseeUseAllEightSlots) {
    std::set<int> full;
    for (int s = 0; s < state_count; ++s)
        if (used_slots(s) == neighbour_slot_count) full.insert(s);
    EXPECT_EQ(full, (std::set<int>{missouri, tennessee}));
}

TEST(GeographyTables, NamedLinksAndNonLinks) {
    // The four-corners pairs count; Michigan and Minnesota meet only in a lake.
    EXPECT_NE(neighbour_slot(arizona, colorado), 8);
    EXPECT_NE(neighbour_slot(utah, new_mexico), 8);
    EXPECT_EQ(neighbour_slot(arizona, new_mexico), 2);
    EXPECT_EQ(neighbour_slot(michigan, minnesota), 8);
    EXPECT_EQ(neighbour_slot(minnesota, michigan), 8);
    // The boat links: each island with the other and with the three Pacific states.
    for (int island : {alaska, hawaii}) {
        EXPECT_EQ(used_slots(island), 4);
        for (int other : {california, oregon, washington, alaska, hawaii})
            if (other != island) {
                EXPECT_NE(neighbour_slot(island, other), 8) << state_names[island];
            }
    }
}

TEST(GeographyTables, BorderPointsOfAPairLieWithinThreePixels) {
    // Ports are not border crossings, and the border points of two states with
    // different home maps are in different frames; every other pair must meet.
    for (int a = 0; a < state_count; ++a) {
        for (int j = 0; j < used_slots(a); ++j) {
            int b = neighbours[a][j] - 1;
            if (is_boat_line(a, b) || on_west_map[a] != on_west_map[b]) continue;
            Point p = border_points[a][j];
            Point q = border_towards(b, a);
            int dx = p.x - q.x, dy = p.y - q.y;
            EXPECT_LE(dx * dx + dy * dy, 9) << state_names[a] << " - " << state_names[b];
        }
    }
}

TEST(GeographyTables, IslandsUseOnePortForAllTheirLinks) {
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(border_points[alaska][j], (Point{212, 49}));
        EXPECT_EQ(border_points[hawaii][j], (Point{180, 140}));
    }
}

TEST(GeographyTables, GroupSizesAndSampleStates) {
    int sizes[4] = {};
    std::set<int> samples;
    for (int s = 0; s < state_count; ++s) {
        EXPECT_EQ(state_group[s] & ~(group_mask | sample_flag), 0) << state_names[s];
        int group = state_group[s] & group_mask;
        ASSERT_LE(group, 3) << state_names[s];
        ++sizes[group];
        if (state_group[s] & sample_flag) samples.insert(s);
    }
    EXPECT_EQ(sizes[0], 13);
    EXPECT_EQ(sizes[1], 13);
    EXPECT_EQ(sizes[2], 11);
    EXPECT_EQ(sizes[3], 13);
    EXPECT_EQ(samples,
              (std::set<int>{colorado, connecticut, florida, new_york, north_carolina, ohio, washington, hawaii}));
}

TEST(GeographyTables, NamesAndSpellings) {
    std::set<std::string> names, capitals;
    for (int s = 0; s < state_count; ++s) {
        names.insert(state_names[s]);
        capitals.insert(capital_names[s]);
    }
    EXPECT_EQ(names.size(), 50u);
    EXPECT_EQ(capitals.size(), 50u);
    EXPECT_STREQ(state_names[michigan], "Michigan");
    EXPECT_STREQ(state_names[minnesota], "Minnesota");
    EXPECT_STREQ(state_names[alaska], "Alaska");
    EXPECT_STREQ(state_names[hawaii], "Hawaii");
    EXPECT_STREQ(state_names[west_virginia], "West Virginia");
    EXPECT_STREQ(capital_names[north_dakota], "Bismarck");
    EXPECT_STREQ(capital_names[minnesota], "St. Paul");
    EXPECT_STREQ(capital_names[new_mexico], "Santa Fe");
    EXPECT_STREQ(capital_names[missouri], "Jefferson City");
    // No other spelling is itself the name of a capital.
    for (const OtherSpelling& other : other_capital_spellings)
        for (int s = 0; s < state_count; ++s) EXPECT_STRNE(other.name, capital_names[s]);
}

TEST(GeographyTables, ZonesAndTheirNames) {
    const char* names[] = {"Alaska-Hawaii", "Yukon", "Pacific", "Mountain", "Central", "Eastern"};
    const char* letters[] = {"A", "Y", "P", "M", "C", "E"};
    for (int z = 0; z < zone_count; ++z) {
        EXPECT_STREQ(zone_names[z], names[z]);
        EXPECT_STREQ(zone_letters[z], letters[z]);
    }
    int per_zone[zone_count] = {};
    for (int s = 0; s < state_count; ++s) {
        ASSERT_LT(state_zone(s), zone_count);
        ++per_zone[state_zone(s)];
    }
    EXPECT_EQ(per_zone[0], 2);  // Alaska and Hawaii
    EXPECT_EQ(per_zone[1], 0);  // only the boats pass through Yukon time
    EXPECT_EQ(state_zone(alaska), 0);
    EXPECT_EQ(state_zone(nevada), 2);
    EXPECT_EQ(state_zone(utah), 3);
    EXPECT_EQ(state_zone(minnesota), 4);
    EXPECT_EQ(state_zone(indiana), 5);
}

TEST(GeographyTables, HomeMapsAndDistancePoints) {
    struct WestCase {
        int state;
        Point distance;
    };
    const WestCase west[] = {
        {california, {22, 72}}, {oregon, {37, 37}}, {washington, {42, 20}}, {alaska, {-70, -50}}, {hawaii, {-100, 90}},
    };
    int on_west = 0;
    for (int s = 0; s < state_count; ++s) on_west += on_west_map[s];
    EXPECT_EQ(on_west, 5);
    for (const WestCase& c : west) {
        EXPECT_EQ(on_west_map[c.state], 1) << state_names[c.state];
        EXPECT_EQ(distance_points[c.state], c.distance) << state_names[c.state];
        EXPECT_EQ(other_map_points[c.state], c.distance) << state_names[c.state];
    }
    for (int s = 0; s < state_count; ++s) {
        if (!on_west_map[s]) {
            EXPECT_EQ(distance_points[s], label_points[s]) << state_names[s];
        }
    }
}

TEST(GeographyTables, PointsLieOnTheScreen) {
    for (int s = 0; s < state_count; ++s) {
        for (Point p : {label_points[s], capital_points[s]}) {
            EXPECT_GE(p.x, 0) << state_names[s];
            EXPECT_LE(p.x, 319) << state_names[s];
            EXPECT_GE(p.y, 0) << state_names[s];
            EXPECT_LE(p.y, 199) << state_names[s];
        }
        for (int j = 0; j < used_slots(s); ++j) {
            Point p = border_points[s][j];
            EXPECT_TRUE(p.x >= 0 && p.x <= 319 && p.y >= 0 && p.y <= 199) << state_names[s] << " slot " << j;
        }
    }
}

TEST(GeographyTables, OtherMapPoints) {
    // Twenty main-map states stand near the east edge of the west map; the
    // other twenty-five main-map states are not drawn there.
    int on_west_edge = 0, absent = 0;
    for (int s = 0; s < state_count; ++s) {
        if (on_west_map[s]) continue;
        Point p = other_map_points[s];
        if (p == Point{0, 0}) {
            ++absent;
        } else {
            ++on_west_edge;
            EXPECT_GE(p.x, 270) << state_names[s];
            EXPECT_LE(p.x, 319) << state_names[s];
        }
    }
    EXPECT_EQ(on_west_edge, 20);
    EXPECT_EQ(absent, 25);
    EXPECT_EQ(other_map_points[arizona], (Point{278, 116}));
    EXPECT_EQ(other_map_points[idaho], (Point{273, 92}));
    EXPECT_EQ(other_map_points[florida], (Point{0, 0}));
}

TEST(GeographyTables, PictureColoursAreValidSettings) {
    for (int s = 0; s < state_count; ++s) {
        int background = picture_colours[s].background;
        EXPECT_TRUE(background == 16 || background == 17 || background == 24) << state_names[s];
        EXPECT_LE(picture_colours[s].palette, 1) << state_names[s];
    }
    EXPECT_EQ(picture_colours[michigan].background, 17);
    EXPECT_EQ(picture_colours[alabama].palette, 1);
}

TEST(GeographyTables, CompassEntries) {
    for (int s = 0; s < state_count; ++s)
        for (int d = 0; d < 4; ++d) EXPECT_LE(compass_neighbours[s][d], state_count) << state_names[s];
    EXPECT_EQ(compass_neighbours[washington][compass_north], alaska + 1);
    EXPECT_EQ(compass_neighbours[california][compass_west], hawaii + 1);
    EXPECT_EQ(compass_neighbours[alabama][compass_east], georgia + 1);
    EXPECT_EQ(compass_neighbours[arizona][compass_south], 0);
    EXPECT_EQ(compass_neighbours[maine][compass_south], new_hampshire + 1);
    EXPECT_EQ(compass_neighbours[maine][compass_west], new_hampshire + 1);
    const std::array<uint8_t, 4> alaska_row = {0, washington + 1, 0, 0};
    EXPECT_EQ(compass_neighbours[alaska], alaska_row);
}

TEST(GeographyTables, WaypointAndBoatZoneLines) {
    EXPECT_EQ(waypoint_border_end, border_towards(michigan, wisconsin));
    EXPECT_EQ(waypoint_border_end, border_towards(wisconsin, michigan));
    EXPECT_EQ(waypoint_capital_end, capital_points[michigan]);
    EXPECT_EQ(waypoint, label_points[michigan]);
    // Every boat line crosses both zone lines once, except the one between the
    // islands, whose two ports lie west of both.
    for (int island : {alaska, hawaii}) {
        for (int port = 0; port < used_slots(island); ++port) {
            int other = neighbours[island][port] - 1;
            int x0 = border_points[island][port].x;
            int x1 = border_towards(other, island).x;
            int crossings = 0;
            for (int line : {boat_zone_line_0_1, boat_zone_line_1_2})
                if ((x0 < line) != (x1 < line)) ++crossings;
            EXPECT_EQ(crossings, (other == alaska || other == hawaii) ? 0 : 2)
                << state_names[island] << " - " << state_names[other];
        }
    }
}

TEST(GeographyOperations, NeighbourSlot) {
    for (int s = 0; s < state_count; ++s) EXPECT_EQ(neighbour_slot(s, s), 8) << state_names[s];
    EXPECT_EQ(neighbour_slot(missouri, tennessee), 7);
    EXPECT_EQ(neighbour_slot(alaska, hawaii), 3);
    EXPECT_EQ(border_points[alaska][neighbour_slot(alaska, hawaii)], (Point{212, 49}));
    EXPECT_EQ(neighbour_slot(alabama, florida), 0);
    EXPECT_EQ(neighbour_slot(texas, maine), 8);
}

TEST(GeographyOperations, IsBoatLine) {
    EXPECT_TRUE(is_boat_line(alaska, washington));
    EXPECT_TRUE(is_boat_line(california, hawaii));
    EXPECT_TRUE(is_boat_line(alaska, hawaii));
    EXPECT_FALSE(is_boat_line(california, oregon));
    EXPECT_FALSE(is_boat_line(wyoming, utah));
}

TEST(GeographyOperations, MapPosition) {
    EXPECT_EQ(map_position(kansas, 0), (Point{152, 83}));
    EXPECT_EQ(map_position(kansas, 1), (Point{160, 80}));
    EXPECT_EQ(map_position(hawaii, 1), (Point{170, 140}));
}

TEST(GeographyOperations, IntegerSquareRoot) {
    struct Case {
        int32_t s, root;
    };
    // clang-format off
    const Case cases[] = {
        {0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {8, 2}, {9, 3}, {68, 8}, {1295, 35}, {1296, 36},
        {4400, 66}, {173055, 415}, {173056, 416}, {173376, 416}, {2147395600, 46340}, {2147483647, 46340},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(integer_square_root(c.s), c.root) << c.s;
}

TEST(GeographyOperations, Distance) {
    struct Case {
        int a, b, distance;
    };
    // clang-format off
    const Case cases[] = {
        {rhode_island, connecticut, 8},
        {kansas, missouri, 36},
        {arizona, california, 66},
        {hawaii, maine, 416},
        {texas, texas, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(distance(c.a, c.b), c.distance) << state_names[c.a] << " - " << state_names[c.b];
        EXPECT_EQ(distance(c.b, c.a), c.distance) << state_names[c.b] << " - " << state_names[c.a];
    }
}

TEST(GeographyOperations, DistanceIsSymmetricAndLargestFromHawaiiToMaine) {
    int largest = 0;
    std::pair<int, int> largest_pair;
    for (int a = 0; a < state_count; ++a) {
        for (int b = 0; b < state_count; ++b) {
            ASSERT_EQ(distance(a, b), distance(b, a)) << state_names[a] << " - " << state_names[b];
            if (a < b && distance(a, b) > largest) {
                largest = distance(a, b);
                largest_pair = {a, b};
            }
        }
    }
    EXPECT_EQ(largest, 416);
    EXPECT_EQ(largest_pair, (std::pair<int, int>{maine, hawaii}));
}

TEST(GeographyOperations, CurrentNamesFollowTheMode) {
    fill_current_names(1);
    EXPECT_STREQ(current_names[north_dakota], "Bismarck");
    EXPECT_STREQ(current_names[minnesota], "St. Paul");
    EXPECT_STREQ(current_names[hawaii], "Honolulu");
    fill_current_names(0);
    EXPECT_STREQ(current_names[north_dakota], "North Dakota");
    for (int s = 0; s < state_count; ++s) EXPECT_EQ(current_names[s], state_names[s]);
}
