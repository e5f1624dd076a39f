// SPDX-License-Identifier: GPL-2.0-or-later
// The one-screen form on which the two locations are edited.
#pragma once
#include <cstdint>

// Which location is being edited (0 picture, 1 question) and the cursor's
// character position in it (0 .. its length).
extern int16_t editing_location;
extern int16_t editing_position;

// Draws the form's texts and the two locations on the 80-column text screen.
void draw_form();
// The effect of one key on the locations and the screen (any key but Esc).
void apply_form_key(int16_t key);
// Edits from the picture location's first character until Esc.
void edit_locations();
