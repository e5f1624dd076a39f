// SPDX-License-Identifier: GPL-2.0-or-later
// The main menu. Its item texts are part of the picture "menu1"; the game only
// knows where the arrow stands.
#include "game/main_menu.h"

#include "game/menu_items.h"
#include "game/read_region.h"
#include "screen/display.h"
#include "screen/keys.h"
#include "screen/pictures.h"
#include "states/settings.h"

// Zeroed so that a missing arrow file draws nothing.
uint8_t menu_arrow[arrow_size] = {};

namespace {

constexpr int16_t first_item_y = 39, item_step = 11, past_last_item_y = 111;

enum MenuItem {
    walk_states = 0,
    journeys_states = 1,
    walk_capitals = 2,
    journeys_capitals = 3,
    questions = 4,
    options = 5,
    leave_game = 6,
};

void run_journeys() {
    region = read_region();
    if (region == -1) return;
    play_journeys();
}

// Waits for RETURN, moving the arrow on every space; returns the item chosen.
int choose_item(int16_t* arrow_y) {
    for (;;) {
        flush_keys();
        int16_t key = get_key(1);
        if (key == key_space) {
            put_image(arrow_x, *arrow_y, menu_arrow, 3);
            *arrow_y += item_step;
            if (*arrow_y >= past_last_item_y) *arrow_y = first_item_y;
            put_image(arrow_x, *arrow_y, menu_arrow, 3);
        } else if (key == key_return) {
            return (*arrow_y - first_item_y) / item_step;
        }
    }
}

}  // namespace

void main_menu() {
    load_image(menu_arrow, arrow_size, "arrow", disk_master);
    // The arrow keeps its place across items.
    int16_t arrow_y = first_item_y;
    for (;;) {
        set_graphics_mode(0);
        show_picture("menu1", 24, 1, 0, disk_master);
        put_image(arrow_x, arrow_y, menu_arrow, 3);
        switch (choose_item(&arrow_y)) {
            case walk_states:
                capital_mode = 0;
                compass_walk();
                break;
            case journeys_states:
                capital_mode = 0;
                run_journeys();
                break;
            case walk_capitals:
                capital_mode = 1;
                compass_walk();
                break;
            case journeys_capitals:
                capital_mode = 1;
                run_journeys();
                break;
            case questions: play_questions(); break;
            case options: options_menu(); break;
            case leave_game: exit_screen(); return;
        }
    }
}
