// SPDX-License-Identifier: GPL-2.0-or-later
// One half of a road between two states, on the map that is showing.
#include "map/map_drawing.h"
#include "states/geography.h"
#include "states/settings.h"

namespace {

// Roads to and from Alaska and Hawaii on the main map run to its left edge.
constexpr Point alaska_edge = {2, 2};
constexpr Point hawaii_edge = {2, 90};

Point midpoint(Point a, Point b) {
    // Integer division truncates toward zero, as the halves are computed.
    return Point{static_cast<int16_t>((a.x + b.x) / 2), static_cast<int16_t>((a.y + b.y) / 2)};
}

}  // namespace

int leg_segment(int map, int from, int to, int16_t* from_x, int16_t* from_y, int16_t* border_x, int16_t* border_y) {
    Point start;
    if (on_west_map[from] == map) {
        start = map_position(from, capital_mode);
    } else {
        start = from == states::alaska ? alaska_edge : from == states::hawaii ? hawaii_edge : other_map_points[from];
    }
    *from_x = start.x;
    *from_y = start.y;
    if (!is_on_map(start)) return 0;

    // The route redraw also pairs states that do not border each other (a
    // move back into a visited state and on to a new one). They have no
    // border point, so no road is drawn between them.
    int from_slot = neighbour_slot(from, to);
    int to_slot = neighbour_slot(to, from);
    if (from_slot == neighbour_slot_count || to_slot == neighbour_slot_count) return 0;

    Point border;
    if (on_west_map[from] == map) {
        border = border_points[from][from_slot];
    } else if (on_west_map[to] == map) {
        border = border_points[to][to_slot];
    } else if (to == states::alaska) {
        if (from == states::hawaii) return 0;
        border = alaska_edge;
    } else if (to == states::hawaii) {
        if (from == states::alaska) return 0;
        border = hawaii_edge;
    } else {
        Point there = other_map_points[to];
        if (!is_on_map(there)) return 0;
        border = midpoint(start, there);
    }
    *border_x = border.x;
    *border_y = border.y;
    return 1;
}
