// SPDX-License-Identifier: GPL-2.0-or-later
// The rule for which point a state uses on the map shown.
#include "map/map_drawing.h"

Point point_on_map(int state, int map, int capital_mode) {
    if (on_west_map[state] == map) return capital_mode ? capital_points[state] : label_points[state];
    return other_map_points[state];
}

// Other-map points are (0, 0) for states not drawn there, and lie left of the
// screen for Alaska and Hawaii on the main map.
bool is_on_map(Point p) { return p.x > 0; }
