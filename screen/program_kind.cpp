// SPDX-License-Identifier: GPL-2.0-or-later
// Which of the three programs is running; each main procedure sets it first.
#include "screen/program_kind.h"

int program_kind = program_game;
