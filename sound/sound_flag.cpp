// The game-wide sound flag and the calls that honour it.
#include "sound/tunes.h"
#include "sound/tune_player.h"

int16_t sound_on = 0;

void play_if_sound(const char* text) {
    if (sound_on != 0) play_tune(text);
}

void blip() {
    if (sound_on != 0) play_tune(blip_tune);
}
