// SPDX-License-Identifier: GPL-2.0-or-later
// Disk prompts, the floppy drive test and the two disk locations.
#include "screen/disks.h"

#include <cstdio>

#include "pc/dos_files.h"
#include "screen/keys.h"
#include "screen/pictures.h"
#include "screen/program_rules.h"
#include "screen/text.h"

char picture_path[picture_path_limit + 1];
char question_path[question_path_limit + 1];

namespace {

constexpr int16_t prompt_colour = 15;

bool has_drive_letter(const char* path) { return path[0] != 0 && path[1] == ':'; }

char master_drive_letter() { return static_cast<char>('A' + pc::dos_current_drive()); }

// A location without a drive letter is a directory on the master disk's drive.
char location_drive_letter(const char* path) { return has_drive_letter(path) ? path[0] : master_drive_letter(); }

}  // namespace

void reset_disks() { pc::bios_disk_reset(0); }

int16_t drive_ready(int16_t drive) {
    if (drive > 1) return 0;  // not a floppy drive: nothing to test
    // The editor resets before the test; the game and the set-up after a failed one.
    if (program_rules.disk_reset_first) reset_disks();
    if (!pc::bios_verify_sectors(drive)) {
        if (!program_rules.disk_reset_first) reset_disks();
        return -1;
    }
    return 0;
}

int16_t disk_prompt(int16_t disk_kind) {
    bool reset_after = program_rules.disk_reset_first;
    if (!reset_after) reset_disks();
    const char* disk_name = nullptr;
    char letter = 0;
    switch (disk_kind) {
        case disk_master:
            disk_name = "Master Disk";
            letter = master_drive_letter();
            break;
        case disk_picture:
            if (!program_rules.picture_disk) return 0;  // the editor has none
            disk_name = "Picture Disk";
            letter = location_drive_letter(picture_path);
            break;
        case disk_question:
            disk_name = "Question Disk";
            letter = location_drive_letter(question_path);
            break;
        default: return 0;
    }
    std::snprintf(message_buffer, message_buffer_size, "Please place a %s", disk_name);
    draw_text(10, 6, prompt_colour, 0, 0, message_buffer);
    std::snprintf(message_buffer, message_buffer_size, "in drive %c", letter);
    draw_text(15, 8, prompt_colour, 0, 0, message_buffer);
    draw_text(10, 10, prompt_colour, 0, 0, "Hit any key to continue");
    int16_t key = get_key(0);
    if (reset_after) reset_disks();
    return key == key_escape ? 0 : 1;
}
