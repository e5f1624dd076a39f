// SPDX-License-Identifier: GPL-2.0-or-later
// The request for a question disk, and QUESTION.KRV written in one step.
#include "editor/question_disk_setup.h"

#include <cstdio>

#include "editor/editor_console.h"
#include "editor/name_entry.h"
#include "editor/set_files.h"
#include "editor/yes_no.h"
#include "screen/disks.h"
#include "screen/display.h"
#include "screen/keys.h"
#include "screen/pictures.h"
#include "screen/text.h"

namespace {

constexpr int16_t disk_name_limit = 15;  // fourteen characters and the zero

bool index_readable() {
    char name[disk_file_name_size];
    index_file_path(name);
    uint8_t image[index_file_size];
    return load_file(image, index_file_size, name, disk_none) == 1;
}

}  // namespace

void make_question_disk() {
    set_text_40();
    set_cursor_shape(8, 1);
    draw_text(0, 9, 3, 0, 0, "NAME FOR THIS DISK: ");
    char disk_name[disk_name_size];
    enter_disk_name(disk_name, disk_name_limit, 9, 21);  // also after ESC, what was typed is used
    uint8_t image[index_file_size];
    build_index_image(image, disk_name);
    char name[disk_file_name_size];
    index_file_path(name);
    // A failure shows when the index is read back and the disk is asked for again.
    replace_file(name, image, index_file_size);
    set_cursor_shape(0x67, 7);
}

int16_t ensure_question_disk(int16_t try_first) {
    if (try_first && index_readable()) return 1;
    for (;;) {
        reset_disks();
        ring_bell();
        set_text_40();
        draw_text(5, 4, 3, 0, 0, "PLEASE INSERT A QUESTION DISK");
        draw_text(12, 5, 3, 0, 0, "OR A FORMATTED DISK");
        std::snprintf(message_buffer, message_buffer_size, "IN DRIVE %s AND HIT ANY KEY", question_path);
        draw_text(6, 6, 3, 0, 0, message_buffer);
        set_cursor_shape(8, 1);
        int16_t key = get_key(1);
        set_cursor_shape(0x67, 7);
        if (key == key_escape) return 0;
        if (index_readable()) return 1;
        draw_text(0, 8, 3, 2, 0, "THAT DISK IS NOT A QUESTION DISK.  IT COULD");
        draw_text(0, 9, 3, 2, 0, "BE MADE A QUESTION DISK.");
        draw_text(0, 11, 3, 2, 0, "DO YOU WANT IT TO BE A QUESTION DISK? ");
        if (ask_yes_no(11, 38, 'Y') == 'Y') {
            make_question_disk();
            if (index_readable()) return 1;
        }
    }
}
