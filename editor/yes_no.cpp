// SPDX-License-Identifier: GPL-2.0-or-later
// ask_yes_no: the letter can be changed back and forth before RETURN.
#include "editor/yes_no.h"

#include "screen/display.h"
#include "screen/keys.h"
#include "screen/text.h"

int16_t ask_yes_no(int16_t row, int16_t column, int16_t default_letter) {
    set_cursor_shape(8, 1);
    int16_t answer = default_letter;
    for (;;) {
        char letter[2] = {static_cast<char>(answer), 0};
        draw_text(column, row, 4, 14, 0, letter);
        int16_t key = get_key(1);
        if (key == key_escape) {
            answer = 'N';
            break;
        }
        if (key == key_return) break;
        if (key == 'N' || key == 'n') answer = 'N';
        if (key == 'Y' || key == 'y') answer = 'Y';
    }
    set_cursor_shape(0x67, 7);
    return answer;
}
