// SPDX-License-Identifier: GPL-2.0-or-later
// The start-up sequence, in the order the player sees it.
#include "game/start_up.h"

#include "screen/disks.h"
#include "screen/display.h"
#include "screen/keys.h"
#include "screen/locations_file.h"
#include "screen/pictures.h"
#include "screen/text.h"
#include "sound/tune_player.h"
#include "sound/tunes.h"
#include "states/settings.h"

void start_up() {
    install_glyphs();
    set_graphics_mode(0);
    sound_on = 1;
    show_logo();
    load_image(car_mark, car_mark_size, "auto", disk_master);
    show_picture("car.pic", 24, 1, 1, disk_none);
    timer_on = 1;
    region = 0;
    // A missing define.kvd leaves both locations empty: the picture and
    // question disks are then looked for in the current directory.
    read_locations_file();
    play_if_sound(title_tune);
    while (tune_playing() && !key_waiting()) {}
    // A key that cut the tune short must not reach the menu.
    if (key_waiting()) {
        stop_tune();
        get_key(1);
    }
    delay(200);
}
