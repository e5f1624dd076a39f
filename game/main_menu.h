// SPDX-License-Identifier: GPL-2.0-or-later
// The main menu and the options menu: full-screen pictures with an arrow that
// the space bar moves and RETURN chooses.
#pragma once
#include <cstdint>

// The menu arrow, read from "arrow" and drawn by exclusive-or so that a second
// draw erases it.
constexpr int arrow_size = 71;
extern uint8_t menu_arrow[arrow_size];
constexpr int16_t arrow_x = 64;

// The menu loop: returns after the exit item.
void main_menu();
// Sound and timer on or off; returns to the main menu.
void options_menu();
// The closing picture and tune, a key, and back to text mode.
void exit_screen();
