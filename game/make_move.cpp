// SPDX-License-Identifier: GPL-2.0-or-later
// Moving the car from a state to a neighbour: the leg to the border, the
// crossing (by boat to and from Alaska and Hawaii), a new map when the
// neighbour lives on the other one, and the leg on to its point.
#include <cstdio>

#include "game/journeys.h"
#include "journey_clock/journey_clock.h"
#include "map/map_drawing.h"
#include "screen/colour_roles.h"
#include "screen/display.h"
#include "screen/text.h"
#include "sound/tune_player.h"
#include "sound/tunes.h"
#include "states/geography.h"
#include "states/settings.h"

int make_move(int from, int to) {
    Point p0 = map_position(from, capital_mode);
    Point b1 = border_points[from][neighbour_slot(from, to)];
    play_if_sound(driving_tune);
    if (drive_leg(p0.x, p0.y, b1.x, b1.y, drive_leave, on_west_map[from]) == 0) return 0;

    // The point on the other side of the border, or the other port.
    Point b2 = border_points[to][neighbour_slot(to, from)];
    if (is_boat_line(from, to)) {
        clear_line(23);
        std::snprintf(message_buffer, message_buffer_size, "On a boat to %s", current_names[to]);
        draw_text(0, 23, colour_text, colour_background, 0, message_buffer);
        if (drive_leg(b1.x, b1.y, b2.x, b2.y, drive_boat, on_west_map[from]) == 0) return 0;
        clear_line(23);
    } else if (timer_on == 1 && state_zone(from) != state_zone(to)) {
        if (change_zone(state_zone(from), state_zone(to)) == 0) return 0;
    }

    if (show_map_for(from, to) == 1) {
        draw_summary(journey_start, 1);
        // Only a redraw of the clock. It may still stop for the night when a
        // zone change just now took the hour to 8 pm; its result is not
        // looked at, so the driving tune does not start again here.
        advance_clock(0, 0, 0);
        draw_deadline();
        draw_route(on_west_map[to], to);
        pen_x = b2.x;
        pen_y = b2.y;
    }
    if (!visited[to]) {
        fill_state(to, 1);
        visited[to] = 1;
        route[route_count % route_size] = to;
        route_count = static_cast<int16_t>(route_count + 1);
    }
    // Without a map change the pen stands at b1, not at b2. Where the two
    // sides' border points differ (Connecticut-New York, Delaware-Maryland,
    // Delaware-Pennsylvania) this trail therefore lies 2 or 3 pixels off until
    // the pen is next put in place. Kept as designed; the car mark itself is
    // drawn at the computed point.
    Point p1 = map_position(to, capital_mode);
    if (drive_leg(b2.x, b2.y, p1.x, p1.y, drive_arrive, on_west_map[to]) == 0) return 0;

    car_position = p1;
    save_under_car(car_position, car_background);
    draw_car(car_position);
    clear_line(24);
    return 1;
}
