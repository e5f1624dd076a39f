// SPDX-License-Identifier: GPL-2.0-or-later
#include "programs/program_state.h"

#include "editor/editor_state.h"
#include "game/game_state.h"
#include "journey_clock/journey_clock_state.h"
#include "map/map_state.h"
#include "questions/questions_state.h"
#include "screen/screen_state.h"
#include "setup/setup_state.h"
#include "sound/sound_state.h"
#include "states/states_state.h"

void reset_program_state() {
    reset_states_state();
    reset_sound_state();
    reset_screen_state();
    reset_journey_clock_state();
    reset_map_state();
    reset_questions_state();
    reset_game_state();
    reset_editor_state();
    reset_setup_state();
}
