// SPDX-License-Identifier: GPL-2.0-or-later
// The yes/no answer of every question the editor asks.
#pragma once
#include <cstdint>

// The caller has drawn the question; the answer letter stands at (column,
// row). RETURN takes the letter shown, Y and N change it, ESC means no.
// Returns 'Y' or 'N'.
int16_t ask_yes_no(int16_t row, int16_t column, int16_t default_letter);
