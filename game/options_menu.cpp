// SPDX-License-Identifier: GPL-2.0-or-later
// The options menu: tunes on or off, journey clock on or off. The settings
// last for this run only.
#include "game/main_menu.h"
#include "screen/colour_roles.h"
#include "screen/display.h"
#include "screen/keys.h"
#include "screen/pictures.h"
#include "screen/text.h"
#include "sound/tune_player.h"
#include "states/settings.h"

namespace {

constexpr int16_t first_item_y = 37, item_step = 16, past_last_item_y = 110;
constexpr int16_t option_col = 11;

// The text of the setting in force stands on black, the other on a bar.
void draw_pair(int16_t on_row, const char* on_text, const char* off_text, int16_t flag) {
    draw_text(option_col, on_row, 2, flag ? 0 : 3, 0, on_text);
    draw_text(option_col, on_row + 2, 2, flag ? 3 : 0, 0, off_text);
}

void draw_sound_pair() { draw_pair(5, "Sound ON ", "Sound OFF", sound_on); }
void draw_timer_pair() { draw_pair(9, "Timer ON ", "Timer OFF", timer_on); }

// Sets a flag; the pair is redrawn only when the flag really changes.
void choose(int16_t* flag, int16_t value, void (*redraw)()) {
    if (*flag == value) return;
    *flag = value;
    redraw();
}

}  // namespace

void options_menu() {
    load_image(menu_arrow, arrow_size, "arrow", disk_master);
    show_picture("menu2", 24, 1, 0, disk_master);
    draw_text(option_col, 13, colour_label, colour_bar, 0, "RETURN to Main Menu");
    draw_sound_pair();
    draw_timer_pair();
    int16_t arrow_y = first_item_y;
    put_image(arrow_x, arrow_y, menu_arrow, 3);
    for (;;) {
        int16_t key = get_key(1);
        if (key == key_space) {
            put_image(arrow_x, arrow_y, menu_arrow, 3);
            arrow_y += item_step;
            if (arrow_y >= past_last_item_y) arrow_y = first_item_y;
            put_image(arrow_x, arrow_y, menu_arrow, 3);
        } else if (key == key_return) {
            switch ((arrow_y - first_item_y) / item_step) {
                case 0: choose(&sound_on, 1, draw_sound_pair); break;
                case 1: choose(&sound_on, 0, draw_sound_pair); break;
                case 2: choose(&timer_on, 1, draw_timer_pair); break;
                case 3: choose(&timer_on, 0, draw_timer_pair); break;
                default: return;
            }
        }
    }
}
