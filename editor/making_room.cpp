// SPDX-License-Identifier: GPL-2.0-or-later
// make_room and delete_sets: the author deletes sets through the chooser
// until the free space reaches what the set needs.
#include "editor/making_room.h"

#include <cstdio>
#include <cstring>

#include "editor/editor_console.h"
#include "editor/set_files.h"
#include "editor/yes_no.h"
#include "pc/dos_files.h"
#include "questions/file_chooser.h"
#include "screen/disks.h"
#include "screen/display.h"
#include "screen/keys.h"
#include "screen/text.h"

namespace {

bool delete_set_file(const char* set_name) {
    char name[disk_file_name_size];
    return set_file_name(name, set_name, question_file_extension) && pc::dos_delete(name) == 0;
}

}  // namespace

int32_t question_disk_free_space() {
    // Where the sets are, not the drive's root: a directory without a drive
    // letter may lie on another file system than the master directory.
    long bytes = pc::dos_free_space_of(question_path);
    return bytes < 0 ? 0 : static_cast<int32_t>(bytes);
}

int16_t make_room(int32_t needed) {
    set_text_40();
    draw_text(1, 17, 4, 0, 0, "DO YOU WISH TO MAKE ROOM BY");
    draw_text(1, 18, 4, 0, 0, "DELETING SOME OLD FILES? ");
    if (ask_yes_no(18, 25, 'N') != 'Y') return 0;
    return delete_sets(needed);
}

int16_t delete_sets(int32_t needed) {
    char name[set_name_size];
    for (;;) {
        if (choose_question_file("CHOOSE A QUESTION FILE TO DELETE", name) == 0) break;
        set_text_40();
        draw_text(5, 10, 4, 14, 0, "ARE YOU SURE YOU WANT TO DELETE");
        std::snprintf(message_buffer, message_buffer_size, "THE FILE %s?", name);
        draw_text(5, 11, 4, 14, 0, message_buffer);
        if (ask_yes_no(11, static_cast<int16_t>(std::strlen(name) + 16), 'N') != 'Y') continue;
        if (!delete_set_file(name)) {
            ring_bell();
            draw_text(1, 13, 4, 14, 0, "UNABLE TO DELETE FILE.");
            draw_text(1, 14, 4, 14, 0, "DISKETTE MAY BE WRITE-PROTECTED");
            delay(20);
            continue;
        }
        int32_t free_bytes = question_disk_free_space();
        get_key(0);
        if (needed <= free_bytes) {
            needed -= free_bytes;
            break;
        }
    }
    return needed <= 0 ? 1 : 0;
}
