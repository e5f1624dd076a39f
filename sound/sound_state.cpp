// SPDX-License-Identifier: GPL-2.0-or-later
#include "sound/sound_state.h"

#include <algorithm>
#include <iterator>

#include "sound/tune_playback.h"

void reset_sound_state() {
    std::fill(std::begin(tone_list), std::end(tone_list), ToneEntry{});
    player_state = PlayerState{};
}
