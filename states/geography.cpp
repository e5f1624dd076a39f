// SPDX-License-Identifier: GPL-2.0-or-later
#include "states/geography.h"

std::array<const char*, state_count> current_names = state_names;

int neighbour_slot(int from, int to) {
    for (int j = 0; j < neighbour_slot_count; ++j)
        if (neighbours[from][j] == to + 1) return j;
    return neighbour_slot_count;
}

int is_boat_line(int a, int b) { return a > states::wyoming || b > states::wyoming; }

int state_zone(int s) { return state_zones[s]; }

Point map_position(int s, int capital_mode) { return capital_mode ? capital_points[s] : label_points[s]; }

int32_t integer_square_root(int32_t s) {
    // Digit by digit in base 2: exact for every 32-bit value, no floating point.
    uint32_t rest = uint32_t(s);
    uint32_t root = 0;
    uint32_t bit = uint32_t(1) << 30;
    while (bit > rest) bit >>= 2;
    while (bit != 0) {
        if (rest >= root + bit) {
            rest -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
        bit >>= 2;
    }
    return int32_t(root);
}

int distance(int a, int b) {
    int32_t dx = distance_points[b].x - distance_points[a].x;
    int32_t dy = distance_points[b].y - distance_points[a].y;
    int32_t q = dy / 3;  // truncated toward zero, so -38 gives -12
    int32_t s = dx * dx + (dy + q) * dy;
    return integer_square_root(s);
}

void fill_current_names(int capital_mode) {
    for (int s = 0; s < state_count; ++s) current_names[s] = capital_mode ? capital_names[s] : state_names[s];
}
