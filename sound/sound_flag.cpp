// SPDX-License-Identifier: GPL-2.0-or-later
// The calls that honour the sound flag (sound_on, states/settings.h).
#include "sound/tune_player.h"
#include "sound/tunes.h"

void play_if_sound(const char* text) {
    if (sound_on != 0) play_tune(text);
}

void blip() {
    if (sound_on != 0) play_tune(blip_tune);
}
