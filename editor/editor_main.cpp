// SPDX-License-Identifier: GPL-2.0-or-later
// quizmake: the picture menu with its arrow, and the four entries.
#include "editor/editor_main.h"

#include "editor/editor_locations.h"
#include "editor/menu_entries.h"
#include "editor/set_files.h"
#include "screen/display.h"
#include "screen/keys.h"
#include "screen/pictures.h"
#include "screen/program_rules.h"
#include "screen/text.h"

namespace {

constexpr int arrow_size = 71;
constexpr int16_t arrow_x = 64, first_entry_y = 44, entry_spacing = 20, past_last_entry_y = 120;
enum MenuEntry { entry_new = 0, entry_edit, entry_copy, entry_quit };

uint8_t arrow[arrow_size];
bool arrow_loaded = false;

void draw_arrow(int16_t y) {
    if (arrow_loaded) put_image(arrow_x, y, arrow, 3);  // by exclusive-or: a second draw erases it
}

}  // namespace

void editor_main() {
    program_rules = editor_program_rules;
    install_glyphs();
    set_graphics_mode(0);
    read_locations();
    remove_leftover_saves();
    arrow_loaded = load_image(arrow, arrow_size, "arrow", disk_master) == 1;
    int16_t y = first_entry_y;
    for (;;) {
        set_graphics_mode(0);
        show_picture("qmenu", 24, 1, 0, disk_master);
        draw_arrow(y);
        int entry = -1;
        while (entry < 0) {
            flush_keys();
            int16_t key = get_key(0);
            if (key == key_space) {
                draw_arrow(y);
                y = static_cast<int16_t>(y + entry_spacing);
                if (y >= past_last_entry_y) y = first_entry_y;
                draw_arrow(y);
            } else if (key == key_return) {
                entry = (y - first_entry_y) / entry_spacing;
            }
        }
        switch (entry) {
            case entry_new: new_set(); break;
            case entry_edit: edit_set(); break;
            case entry_copy: copy_set(); break;
            default: set_text_mode(); return;
        }
    }
}
