// SPDX-License-Identifier: GPL-2.0-or-later
#include "states/states_state.h"

#include <algorithm>
#include <iterator>

#include "states/random_choices.h"
#include "states/settings.h"

void reset_states_state() {
    reset_program_globals();
    random_seed = 0;
    free_destination = 0;
    random_calls = 13;
    std::fill(std::begin(destination_list), std::end(destination_list), int16_t{0});
    destination_list[0] = destination_end;
    destination_index = 0;
    list_region = -1;
}
