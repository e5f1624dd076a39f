// SPDX-License-Identifier: GPL-2.0-or-later
#include "screen/screen_state.h"

#include <cstring>

#include "screen/disks.h"
#include "screen/display.h"
#include "screen/program_rules.h"
#include "screen/text.h"

void reset_screen_state() {
    display_kind = 0;
    pen_x = pen_y = 0;
    std::memset(message_buffer, 0, sizeof message_buffer);
    entry_col = entry_row = 0;
    std::memset(picture_path, 0, sizeof picture_path);
    std::memset(question_path, 0, sizeof question_path);
    program_rules = ProgramRules{};
}
