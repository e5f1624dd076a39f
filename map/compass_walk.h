// SPDX-License-Identifier: GPL-2.0-or-later
// The map walk, started from the main menu.
#pragma once

// The car on a random state, driven with the compass keys until Escape;
// capital_mode is set by the caller before.
void compass_walk();
