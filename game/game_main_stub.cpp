// Temporary stand-in until the program is written: shows that the machine runs.
// (Replace this file by the real game_main.)
#include "game/game_main.h"
#include "pc/video.h"
#include "pc/keyboard.h"

void game_main() {
    pc::bios_set_mode(3);
    const char* text = "game_main: not yet written. Press a key.";
    for (int i = 0; text[i]; ++i) {
        pc::bios_set_cursor_pos(0, i);
        pc::bios_write_char_attr(static_cast<uint8_t>(text[i]), 0x0F, 1);
    }
    pc::dos_read_key(false);
}
