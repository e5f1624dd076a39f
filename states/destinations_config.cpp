// SPDX-License-Identifier: GPL-2.0-or-later
// Compiled twice, with KORV_FREE_DESTINATION set to 0 and to 1: the one
// difference between korvplay and korvplay-free.
#include "states/random_choices.h"

extern const int free_destination = KORV_FREE_DESTINATION;
