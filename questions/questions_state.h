// SPDX-License-Identifier: GPL-2.0-or-later
// Puts every global of questions/ back to the value it has when a program starts.
#pragma once

void reset_questions_state();
