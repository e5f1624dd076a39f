// SPDX-License-Identifier: GPL-2.0-or-later
// The answer to HELP in a journey: where the car is and what borders it.
#pragma once

// Names the state, then each neighbour in slot order with the car mark
// flashing where it lies on the map shown (west 1: the west map), and charges
// one hour without a night stop. Returns the clock's result: 0 when the
// journey's time ran out.
int show_where_am_i(int state, int west);
