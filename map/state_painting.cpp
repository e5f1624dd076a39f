// SPDX-License-Identifier: GPL-2.0-or-later
// Painting states: a visited state, and the flash of a wrongly named one.
#include <cstdio>

#include "map/map_drawing.h"
#include "screen/colour_roles.h"
#include "screen/display.h"
#include "screen/text.h"
#include "states/geography.h"

namespace {

// The state's seed on the map shown: its label point at home, else its
// point on the other map.
Point seed_on_map(int state, int main_map_shown) {
    return point_on_map(state, main_map_shown ? main_map : west_map, 0);
}

}  // namespace

void fill_state(int state, int on_home_map) {
    Point p = on_home_map ? label_points[state] : other_map_points[state];
    if (!on_home_map && !is_on_map(p)) return;
    flood_fill(p.x, p.y, visited_colour);
}

void highlight_guess(int guess, int main_map_shown, int /*current*/, int capital_mode) {
    if (states::is_alaska_or_hawaii(guess) && main_map_shown) {
        const char* name = capital_mode ? capital_names[guess] : state_names[guess];
        std::snprintf(message_buffer, message_buffer_size, "%s is not on this map!", name);
        // Drawn once by exclusive-or and then plainly, as a short flicker.
        draw_text(0, 23, colour_text, colour_background, 1, message_buffer);
        draw_text(0, 23, colour_text, colour_background, 0, message_buffer);
        return;
    }
    Point p = seed_on_map(guess, main_map_shown);
    if (is_on_map(p)) flood_fill(p.x, p.y, visited_colour);
}

void unhighlight_guess(int guess, int /*current*/, int main_map_shown) {
    if (states::is_alaska_or_hawaii(guess) && main_map_shown) return;
    Point p = seed_on_map(guess, main_map_shown);
    if (is_on_map(p)) flood_fill(p.x, p.y, unvisited_colour);
}
