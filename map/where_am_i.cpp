// SPDX-License-Identifier: GPL-2.0-or-later
// The where-am-I view.
#include "map/where_am_i.h"

#include <cstdio>

#include "journey_clock/journey_clock.h"
#include "map/car_mark.h"
#include "map/map_drawing.h"
#include "screen/colour_roles.h"
#include "screen/keys.h"
#include "screen/text.h"
#include "states/geography.h"

int show_where_am_i(int state, int west) {
    clear_line(23);
    clear_line(24);
    clear_line(24);
    std::snprintf(message_buffer, message_buffer_size, "You're in %s.", current_names[state]);
    draw_text(0, 24, colour_text, colour_background, 0, message_buffer);
    delay(100);
    clear_line(24);
    std::snprintf(message_buffer, message_buffer_size, "%s borders:", current_names[state]);
    draw_text(0, 24, colour_text, colour_background, 0, message_buffer);
    for (int slot = 0; slot < neighbour_slot_count && neighbours[state][slot] != 0; ++slot) {
        int n = neighbours[state][slot] - 1;
        // The heading gives way to the first name at once.
        clear_line(24);
        draw_text(0, 24, colour_text, colour_background, 0, current_names[n]);
        // The flash always uses the label point, in capital mode too.
        Point p = point_on_map(n, west ? west_map : main_map, 0);
        flash_car(p);
        delay(150);
        flash_car(p);
    }
    // Help at 8:00 pm or later does not stop for the night at once; the stop
    // comes with the next step of driving on land.
    return advance_clock(1, 0, 1);
}
