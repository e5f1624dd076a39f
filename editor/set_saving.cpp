// SPDX-License-Identifier: GPL-2.0-or-later
// save_set and check_and_save.
#include "editor/set_saving.h"

#include "editor/editor_console.h"
#include "editor/making_room.h"
#include "editor/name_entry.h"
#include "editor/question_disk_setup.h"
#include "editor/set_files.h"
#include "editor/yes_no.h"
#include "screen/display.h"
#include "screen/text.h"

int16_t check_and_save(char* name, int16_t mode) {
    if (ensure_question_disk(mode == save_copy ? 1 : 0) == 0) {
        set_text_40();
        draw_text(0, 10, 3, 0, 0, "Do you wish to save these QUESTIONS? ");
        return ask_yes_no(10, 37, 'Y') == 'N' ? 1 : 0;
    }
    if (set_exists(name)) {
        ring_bell();
        draw_text(2, 10, 4, 14, 0, "There is already a set of QUESTIONS");
        draw_text(8, 11, 4, 14, 0, "with that name on the disk.");
        draw_text(0, 14, 4, 0, 0, "DO YOU WISH TO DELETE THE OLD SET? ");
        if (ask_yes_no(14, 36, 'N') == 'N') {
            draw_text(0, 16, 4, 0, 0, "Do you wish to save these with");
            draw_text(0, 17, 4, 0, 0, "a different name? ");
            if (ask_yes_no(17, 18, 'Y') == 'Y') enter_set_name(name);
            return 0;
        }
    }
    return write_set(name, 0);
}

void save_set(int16_t mode, char* name) {
    bool named = false;
    if (mode == save_new) enter_set_name(name);
    if (mode == save_copy) named = true;
    int16_t result = 0;
    while (result == 0) {
        if (named || mode == save_new)
            result = check_and_save(name, mode);
        else
            result = write_set(name, 1);  // an edited set: straight over its file
        if (result < 0) {
            result = make_room(-result) == 1 ? write_set(name, 0) : 0;
            // Still no room: the save goes round again instead of ending unsaved.
            if (result < 0) result = 0;
        }
        named = true;
        mode = save_edited;
    }
}
