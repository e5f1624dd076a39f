// SPDX-License-Identifier: GPL-2.0-or-later
// The map walk: the car put on a random state and driven with the compass
// keys, with the state's (or capital's) name on row 0. No score, no clock.
#include <cstring>

#include "map/car_mark.h"
#include "map/compass_keys.h"
#include "map/compass_walk.h"
#include "map/map_drawing.h"
#include "screen/colour_roles.h"
#include "screen/keys.h"
#include "screen/pictures.h"
#include "screen/text.h"
#include "states/geography.h"
#include "states/random_choices.h"
#include "states/settings.h"

namespace {

using namespace compass;

// compass_neighbours columns by direction.
int compass_column(Direction d) {
    switch (d) {
        case north: return compass_north;
        case south: return compass_south;
        case east: return compass_east;
        default: return compass_west;
    }
}

struct Walk {
    int current, previous;
    Direction last_direction;
    bool go_back;
    int16_t name_col;
    Point car;
    uint8_t under_car[car_background_size];
};

// Wide enough to wipe the longest name.
constexpr char name_blank[] = "                 ";

void show_car_and_name(Walk* w) {
    w->car = map_position(w->current, capital_mode);
    const char* name = current_names[w->current];
    w->name_col = static_cast<int16_t>(20 - static_cast<int>(std::strlen(name)) / 2);
    draw_text(w->name_col, 0, colour_label, colour_bar, 0, name);
    save_under_car(w->car, w->under_car);
    draw_car(w->car);
}

struct CompassKeys {
    int16_t digit, letter, arrow;
    Direction direction;
};

constexpr CompassKeys compass_keys[] = {
    {'8', 'N', key_up, north},
    {'2', 'S', key_down, south},
    {'6', 'E', key_right, east},
    {'4', 'W', key_left, west},
};

// The direction of a compass key, none for any other key. Pressing the way
// opposite to the last one pressed sets the go-back flag.
Direction take_direction(Walk* w, int16_t key) {
    for (const CompassKeys& k : compass_keys) {
        if (key != k.digit && key != k.letter && key != k.arrow) continue;
        if (turns_back(w->last_direction, k.direction)) w->go_back = true;
        w->last_direction = k.direction;
        return k.direction;
    }
    return none;
}

}  // namespace

void compass_walk() {
    load_image(compass_image, compass_image_size, "nsew.pic", disk_master);
    fill_current_names(capital_mode);

    Walk w{};
    w.current = random_below(state_count);
    w.previous = w.current;
    w.last_direction = none;
    w.go_back = false;
    show_map_for(-1, w.current);
    draw_compass(w.current, 0);
    show_car_and_name(&w);

    for (;;) {
        int16_t key = read_compass_key();
        if (key == key_escape) return;
        Direction d = take_direction(&w, key);
        if (d == none) continue;
        int next = compass_neighbours[w.current][compass_column(d)];
        // Nothing moves, but the direction and the go-back flag stay as set.
        if (next == 0) continue;

        draw_text(w.name_col, 0, colour_background, colour_background, 0, name_blank);
        restore_under_car(w.car, w.under_car);
        if (w.go_back) {
            // Back to where the car came from, whatever lies in the direction pressed.
            w.go_back = false;
            int here = w.current;
            w.current = w.previous;
            w.previous = here;
        } else {
            w.previous = w.current;
            w.current = next - 1;
        }
        if (show_map_for(w.previous, w.current) == 1) draw_compass(w.current, 0);
        show_car_and_name(&w);
    }
}
