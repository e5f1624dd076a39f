// SPDX-License-Identifier: GPL-2.0-or-later
// Driving one leg pixel by pixel: the trail, the time it costs, the zone
// lines of a boat trip.
#include <cstdlib>

#include "game/journeys.h"
#include "journey_clock/journey_clock.h"
#include "screen/display.h"
#include "screen/keys.h"
#include "sound/tune_player.h"
#include "sound/tunes.h"
#include "states/geography.h"

namespace {

constexpr int straight_minutes = 10, diagonal_minutes = 18;
constexpr int west_map_factor = 3;  // the west map is drawn at a smaller scale
constexpr int16_t step_delay = 4;   // hundredths

int sign(int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// A boat passing x = 225 or x = 245 crosses into the next zone.
void boat_zone_line(int16_t x0, int16_t x1) {
    bool eastward = x1 > x0;
    // The results are not looked at: the next step's clock call tells.
    if (pen_x == boat_zone_line_0_1) {
        if (eastward)
            change_zone(0, 1);
        else
            change_zone(1, 0);
    } else if (pen_x == boat_zone_line_1_2) {
        if (eastward)
            change_zone(1, 2);
        else
            change_zone(2, 1);
    }
}

}  // namespace

int drive_leg(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int mode, int west) {
    if (mode == drive_leave) restore_under_car(car_position, car_background);

    // The one bent road: between the Michigan-Wisconsin border and Michigan's
    // capital (capital mode), by way of Michigan's label point.
    Point a = {x0, y0}, b = {x1, y1};
    if ((a == waypoint_border_end && b == waypoint_capital_end) ||
        (a == waypoint_capital_end && b == waypoint_border_end)) {
        if (drive_leg(x0, y0, waypoint.x, waypoint.y, drive_arrive, west) == 0) return 0;
        x0 = waypoint.x;
        y0 = waypoint.y;
    }

    int dx = x1 - x0, dy = y1 - y0;
    bool x_major = std::abs(dx) >= std::abs(dy);
    int major = x_major ? std::abs(dx) : std::abs(dy);
    int minor = x_major ? std::abs(dy) : std::abs(dx);
    int16_t straight_x = static_cast<int16_t>(x_major ? sign(dx) : 0);
    int16_t straight_y = static_cast<int16_t>(x_major ? 0 : sign(dy));
    int16_t diagonal_x = static_cast<int16_t>(sign(dx)), diagonal_y = static_cast<int16_t>(sign(dy));

    int err = major / 2;
    for (int i = 0; i < major; ++i) {
        err += minor;
        bool diagonal = err >= major;
        if (diagonal) err -= major;
        int cost = diagonal ? diagonal_minutes : straight_minutes;
        if (diagonal) {
            pen_step(diagonal_x, diagonal_y);
        } else {
            pen_step(straight_x, straight_y);
        }
        pen_blot();
        if (west == 1) cost *= west_map_factor;
        if (mode == drive_boat) boat_zone_line(x0, x1);
        if (mode != drive_redraw) {
            int r = advance_clock(0, cost, mode == drive_boat ? 1 : 0);
            if (r == clock_night_stop) play_if_sound(driving_tune);
            if (r == clock_out_of_time) return 0;
            delay(step_delay);
        }
    }
    return 1;
}
