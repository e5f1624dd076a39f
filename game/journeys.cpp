// SPDX-License-Identifier: GPL-2.0-or-later
// A series of journeys, and one journey from its start to its end.
#include "game/journeys.h"

#include <cstring>

#include "game/answer_matching.h"
#include "game/menu_items.h"
#include "game/read_region.h"
#include "journey_clock/journey_clock.h"
#include "map/map_drawing.h"
#include "screen/colour_roles.h"
#include "screen/display.h"
#include "screen/keys.h"
#include "screen/text.h"
#include "sound/tune_player.h"
#include "sound/tunes.h"
#include "states/geography.h"
#include "states/random_choices.h"
#include "states/settings.h"

int current_state = 0;
uint8_t visited[state_count] = {};
int route[route_size] = {};
int16_t route_count = 0;
Point car_position = {0, 0};
uint8_t car_background[car_background_size] = {};
bool leave_flag = false;
bool done_flag = false;

namespace {

// A picture disk whose region value selects no state offers no journey:
// say so under the map and go back to the menu.
void say_no_destinations() {
    show_map(main_map);
    clear_line(23);
    clear_line(24);
    draw_text(0, 23, colour_text, colour_background, 0, no_destinations_message);
    draw_text(0, 24, colour_text, colour_background, 0, "Press any key to continue");
    while (!key_waiting()) {}
    get_key(1);
}

}  // namespace

void play_journeys() {
    leave_flag = false;
    fill_current_names(capital_mode);
    set_graphics_mode(0);
    compute_name_keys();
    prepare_destinations(region);
    if (!free_destination && destination_count() == 0) {
        say_no_destinations();
    } else {
        while (!leave_flag) play_one_journey();
    }
    stop_tune();
}

void play_one_journey() {
    stop_tune();
    int destination = choose_destination();
    int start = choose_start(destination);
    play_journey(start, destination);
}

void play_journey(int start, int destination) {
    journey_destination = static_cast<int16_t>(destination);
    journey_start = static_cast<int16_t>(start);

    std::memset(visited, 0, sizeof visited);
    Point p = map_position(start, capital_mode);
    pen_x = p.x;
    pen_y = p.y;
    // Always drawn afresh, even when the start's map is already showing.
    show_map_for(-1, start);
    fill_state(start, 1);
    car_position = p;
    save_under_car(car_position, car_background);
    draw_car(car_position);

    play_if_sound(start_tune);
    while (tune_playing()) {}
    draw_summary(start, 0);
    start_clock(start, destination);

    route[0] = start;
    route_count = 1;
    visited[start] = 1;
    current_state = start;
    done_flag = false;
    while (!done_flag) play_turn();
    if (current_state == destination) show_arrival(destination);
}
