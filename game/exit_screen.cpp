// SPDX-License-Identifier: GPL-2.0-or-later
// Leaving the game: the closing picture with its tune, then text mode again.
#include "game/main_menu.h"
#include "screen/display.h"
#include "screen/keys.h"
#include "screen/pictures.h"
#include "sound/tune_player.h"
#include "sound/tunes.h"

void exit_screen() {
    show_picture("exit.pic", 16, 0, 1, disk_none);
    if (sound_on == 1) {
        play_tune(exit_tune);
        // An empty tune text asks whether the tune still plays.
        while (play_tune("") == 1) {}
    } else {
        delay(150);
    }
    flush_keys();
    get_key(1);
    set_text_mode();
}
