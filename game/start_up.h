// SPDX-License-Identifier: GPL-2.0-or-later
// The game's start-up: screen, sound, logo, car mark, title picture, the
// settings, the locations file and the title tune.
#pragma once

void start_up();
