// SPDX-License-Identifier: GPL-2.0-or-later
// Power-on reset of each part of the virtual PC (used by pc::reset_machine).
#pragma once

namespace pc {
void reset_video();
void reset_keyboard();
void reset_timer();
void reset_files();
void reset_console();
void reset_trace();
}  // namespace pc
