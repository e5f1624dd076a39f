// SPDX-License-Identifier: GPL-2.0-or-later
// The chooser: ten rows over a circular list, scrolling by three.
#include "questions/file_chooser.h"

#include <cstdio>
#include <cstring>

#include "questions/question_disk.h"
#include "screen/colour_roles.h"
#include "screen/display.h"
#include "screen/keys.h"
#include "screen/program_rules.h"
#include "screen/text.h"

namespace {

constexpr int window_rows = 10;
constexpr int first_list_row = 4;
constexpr int name_col = 5;

// The editor draws its highlight and help lines the other way round.
int16_t highlight_colour() { return program_rules.chooser_highlight; }
int16_t highlight_background() { return program_rules.chooser_highlight_background; }

const char* entry(int cur, int top, int count) { return file_names[(cur + top) % count]; }

void draw_entry(int cur, int top, int count, int16_t colour, int16_t background) {
    draw_text(name_col, static_cast<int16_t>(first_list_row + cur), colour, background, 0, entry(cur, top, count));
}

}  // namespace

void draw_file_list(const char* title, const char* disk_name, int top, int count) {
    set_text_40();
    set_cursor_shape(8, 1);
    draw_text(10, 0, colour_text, colour_background, 0, "KORVANTO");
    int16_t title_col = static_cast<int16_t>((38 - static_cast<int>(std::strlen(title))) / 2);
    draw_text(title_col, 1, colour_text, colour_background, 0, title);
    std::snprintf(message_buffer, message_buffer_size, "From Disk %s", disk_name);
    draw_text(10, 2, colour_text, colour_background, 0, message_buffer);
    for (int i = 0; i < window_rows && i < count; ++i) {
        clear_line(static_cast<int16_t>(first_list_row + i));
        draw_entry(i, top, count, 3, 0);
    }
    draw_text(0, 16, colour_text, colour_background, 0, "---------------------------------------");
    int16_t colour = highlight_colour(), background = highlight_background();
    draw_text(0, 17, colour, background, 0, "   Use arrows and SPACE BAR to move    ");
    draw_text(0, 18, colour, background, 0, "        RETURN to select file.         ");
    draw_text(0, 19, colour, background, 0, "             ESC to exit               ");
}

int16_t choose_question_file(const char* title, char* name) {
    name[0] = 0;
    if (check_question_disk() == 1) return 0;
    char disk_name[disk_name_buffer_size];
    int count = list_question_files(disk_name);
    if (count == 0) {
        std::snprintf(message_buffer, message_buffer_size, "No QUESTIONS on disk %s.", disk_name);
        draw_text(0, 15, colour_text, colour_background, 0, message_buffer);
        delay(80);
        return 0;
    }

    int top = 0, cur = 0;
    draw_file_list(title, disk_name, top, count);
    bool chosen = false;
    for (;;) {
        draw_entry(cur, top, count, highlight_colour(), highlight_background());
        int16_t key = get_key(0);
        if (key == key_space || key == key_down || key == key_right) {
            draw_entry(cur, top, count, 3, 0);
            ++cur;
            if (cur >= window_rows) {
                cur = 7;
                top = (top + 3) % count;
                draw_file_list(title, disk_name, top, count);
            } else if (cur >= count) {
                cur = 0;
            }
        } else if (key == key_left || key == key_up || key == key_backspace) {
            draw_entry(cur, top, count, 3, 0);
            --cur;
            if (cur < 0) {
                if (count > window_rows) {
                    cur = 2;
                    top -= 3;
                    if (top < 0) top += count;
                    draw_file_list(title, disk_name, top, count);
                } else {
                    cur = count - 1;
                }
            }
        } else if (key == key_return) {
            chosen = true;
            break;
        } else if (key == key_escape) {
            break;
        }
    }
    set_cursor_shape(0x67, 7);
    if (!chosen) return 0;
    std::snprintf(name, set_name_size, "%s", entry(cur, top, count));
    return 1;
}
