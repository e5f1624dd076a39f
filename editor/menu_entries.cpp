// SPDX-License-Identifier: GPL-2.0-or-later
// New, edit and copy: each loads or starts a set, lets the author work on
// it and saves it as the author wishes.
#include "editor/menu_entries.h"

#include "editor/question_list.h"
#include "editor/question_set.h"
#include "editor/set_loading.h"
#include "editor/set_saving.h"
#include "questions/question_disk.h"
#include "screen/display.h"
#include "screen/keys.h"
#include "screen/text.h"

void new_set() {
    set_length = 0;
    if (edit_session(1) == 1) {
        char name[set_name_size] = "";
        save_set(save_new, name);
    }
}

void edit_set() {
    char name[set_name_size];
    set_length = choose_and_load("Choose a QUESTION file to edit", name);
    if (set_length == 0) return;
    if (edit_session(0) == 1) save_set(save_edited, name);
}

void copy_set() {
    char name[set_name_size];
    set_length = choose_and_load("CHOOSE A QUESTION FILE TO COPY", name);
    if (set_length == 0) return;
    set_text_40();
    set_cursor_shape(8, 1);
    draw_text(1, 8, 4, 14, 0, "INSERT DISK TO COPY THE QUESTIONS TO");
    draw_text(1, 9, 4, 14, 0, "PRESS ANY KEY WHEN READY");
    get_key(1);
    set_cursor_shape(0x67, 7);
    save_set(save_copy, name);
}
