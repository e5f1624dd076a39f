// SPDX-License-Identifier: GPL-2.0-or-later
// The question disk's index, the missing-disk prompt and the list of sets.
#include "questions/question_disk.h"

#include <cstdio>
#include <cstring>

#include "pc/console.h"
#include "pc/dos_files.h"
#include "questions/question_record.h"
#include "screen/colour_roles.h"
#include "screen/keys.h"
#include "screen/pictures.h"
#include "screen/program_rules.h"
#include "screen/text.h"
#include "sound/tune_player.h"

char file_names[max_listed_sets][set_name_size];

namespace {

// Reads the index into image (zeroed first, so a short file reads as zeros).
int16_t read_index(uint8_t* image) {
    char name[disk_file_name_size];
    index_file_path(name);
    std::memset(image, 0, index_file_size);
    return load_file(image, index_file_size, name, disk_none);
}

void warn_missing_disk() {
    // The game has its tunes; the editor only the console's bell.
    if (program_rules.bell_for_missing_disk)
        pc::console_char('\a');
    else
        blip();
}

}  // namespace

void index_file_path(char* out) { std::snprintf(out, disk_file_name_size, "%s%s", question_path, index_file_name); }

void question_file_path(char* out, const char* set_name) {
    std::snprintf(out, disk_file_name_size, "%s%s%s", question_path, set_name, question_file_extension);
}

void build_index_image(uint8_t* image, const char* disk_name) {
    std::memset(image, 0, index_file_size);
    size_t n = std::strlen(disk_name);
    if (n > disk_name_size - 1) n = disk_name_size - 1;
    std::memcpy(image + disk_name_offset, disk_name, n);
}

int16_t check_question_disk() {
    uint8_t image[index_file_size];
    if (read_index(image) == 1) return 0;
    for (;;) {
        warn_missing_disk();
        draw_text(0, 2, colour_label, colour_bar, 0, "Please insert a QUESTION Disk");
        std::snprintf(message_buffer, message_buffer_size, "in drive %s and hit any key", question_path);
        draw_text(4, 3, colour_label, colour_bar, 0, message_buffer);
        if (get_key(1) == key_escape) return 1;
        if (read_index(image) == 1) return 0;
    }
}

int list_question_files(char* disk_name) {
    uint8_t image[index_file_size];
    disk_name[0] = 0;
    if (read_index(image) == 1) {
        // A name that fills its field without a zero is cut to fit the caller's buffer.
        const char* name = reinterpret_cast<const char*>(image + disk_name_offset);
        int n = field_length(name, disk_name_size - 1);
        std::memcpy(disk_name, name, static_cast<size_t>(n));
        disk_name[n] = 0;
    }

    char pattern[disk_file_name_size];
    std::snprintf(pattern, sizeof pattern, "%s*%s", question_path, question_file_extension);
    pc::FindData found;
    int count = 0;
    for (int rc = pc::dos_find_first(pattern, &found); rc == 0 && count < max_listed_sets;
         rc = pc::dos_find_next(&found)) {
        // The name without its ".QST".
        size_t n = std::strlen(found.name);
        n = n >= 4 ? n - 4 : 0;
        if (n == 0 || n > static_cast<size_t>(set_name_length)) continue;
        std::memcpy(file_names[count], found.name, n);
        file_names[count][n] = 0;
        ++count;
    }
    return count;
}
