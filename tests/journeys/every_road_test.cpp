// SPDX-License-Identifier: GPL-2.0-or-later
// Every road works on the bundled maps: make_move across each of the 114
// neighbour pairs, both ways, with state names and with capitals. The state
// entered is painted from its own seed and no other state is, and the car
// stands at the entered state's point.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/journeys/journey_machine.h"

using namespace journey_test;

namespace {

// The car in `from` as a journey has it after entering there.
void stand_in(int from, int to) {
    show_map_for(-1, from);
    fill_state(from, 1);
    std::memset(visited, 0, sizeof visited);
    visited[from] = 1;
    route[0] = from;
    route_count = 1;
    current_state = from;
    journey_start = static_cast<int16_t>(from);
    journey_destination = static_cast<int16_t>(to);
    car_position = map_position(from, capital_mode);
    save_under_car(car_position, car_background);
    draw_car(car_position);
    pen_x = car_position.x;
    pen_y = car_position.y;
}

class EveryRoad : public ::testing::TestWithParam<int> {};

TEST_P(EveryRoad, MakeMoveEntersTheNeighbour) {
    journey_machine("");
    sound_on = 0;
    timer_on = 0;
    capital_mode = static_cast<int16_t>(GetParam());
    fill_current_names(GetParam());
    const std::vector<uint8_t> pictures[2] = {map_picture(main_map), map_picture(west_map)};
    int moves = 0;
    for (int from = 0; from < state_count; ++from) {
        for (int slot = 0; slot < neighbour_slot_count && neighbours[from][slot] != 0; ++slot) {
            int to = neighbours[from][slot] - 1;
            std::string road = std::string(state_names[from]) + " to " + state_names[to];
            stand_in(from, to);
            pc::trace_lines().clear();
            ASSERT_EQ(make_move(from, to), 1) << road;
            ++moves;

            int map = on_west_map[to];
            Point p = map_position(to, capital_mode);
            std::vector<uint8_t> screen = screen_without_car();
            EXPECT_TRUE(painted_around(pictures[map], label_points[to], screen)) << road;
            EXPECT_EQ(car_position, p) << road;
            EXPECT_TRUE(image_at(p.x & ~3, p.y, car_mark)) << road;
            for (int s = 0; s < state_count; ++s) {
                if (s == from || s == to) continue;
                Point seed = point_on_map(s, map, 0);
                if (!is_on_map(seed)) continue;
                EXPECT_NE(screen[static_cast<size_t>(seed.y * 320 + seed.x)], 3)
                    << road << ": " << state_names[s] << " was painted";
            }
        }
    }
    EXPECT_EQ(moves, 2 * 114);
}

INSTANTIATE_TEST_SUITE_P(StateAndCapitalMode, EveryRoad, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return param.param ? std::string("Capitals") : std::string("States");
                         });

}  // namespace
