// SPDX-License-Identifier: GPL-2.0-or-later
// Puts every global of states/ back to the value it has when a program starts.
#pragma once

void reset_states_state();
