// SPDX-License-Identifier: GPL-2.0-or-later
// The route redraw: after a map change, the journey so far is put back on
// the new map, each state painted once and each road half drawn where it
// lies on this map.
#include "game/journeys.h"
#include "map/map_drawing.h"
#include "screen/display.h"
#include "states/geography.h"
#include "states/settings.h"

namespace {

// Paints a state the first time one of its road halves is met on this map.
void paint_once(int map, int s, int16_t from_x, bool* painted) {
    if (from_x > 0 && !painted[s]) {
        fill_state(s, on_west_map[s] == map ? 1 : 0);
        painted[s] = true;
    }
}

}  // namespace

void draw_route(int map, int next) {
    // Redrawing costs no game time.
    int16_t saved_timer = timer_on;
    timer_on = 0;
    bool painted[state_count] = {};
    int n = route_count;
    for (int i = 0; i < n; ++i) {
        int a = route[i % route_size];
        int b = i == n - 1 ? next : route[(i + 1) % route_size];

        int16_t fx = 0, fy = 0, bx = 0, by = 0;
        int first = leg_segment(map, a, b, &fx, &fy, &bx, &by);
        paint_once(map, a, fx, painted);
        if (first == 1) {
            pen_x = fx;
            pen_y = fy;
            drive_leg(fx, fy, bx, by, drive_redraw, on_west_map[a]);
        }

        // The boat line between the two ports. Two route entries that do not
        // border each other (a move back into a visited state and on) have no
        // road at all: first is then 0.
        if (first == 1 && map == west_map && (states::is_alaska_or_hawaii(a) || states::is_alaska_or_hawaii(b))) {
            Point port = border_points[b][neighbour_slot(b, a)];
            drive_leg(bx, by, port.x, port.y, drive_boat, on_west_map[a]);
        }

        if (i < n - 1) {
            int16_t sx = 0, sy = 0, ex = 0, ey = 0;
            int second = leg_segment(map, b, a, &sx, &sy, &ex, &ey);
            paint_once(map, b, sx, painted);
            if (second == 1) {
                pen_x = ex;
                pen_y = ey;
                drive_leg(ex, ey, sx, sy, drive_redraw, on_west_map[b]);
            }
        }
    }
    timer_on = saved_timer;
}
