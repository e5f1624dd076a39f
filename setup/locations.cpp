// SPDX-License-Identifier: GPL-2.0-or-later
// The set-up's two locations: read from define.kvd, completed and written back.
#include "setup/locations.h"

#include <cstdio>
#include <cstring>

#include "pc/dos_files.h"
#include "screen/disks.h"
#include "screen/locations_file.h"
#include "setup/file_replace.h"

char location_text[2][location_buffer_size];

namespace {

bool is_separator(char c) { return c == ':' || c == '\\'; }

// Cuts a location read from the file to the longest start of it that fits.
void cut_to_fit(int16_t which) {
    char* location = location_text[which];
    int16_t length = static_cast<int16_t>(std::strlen(location));
    while (length > 0 && !location_fits(which, length, location[length - 1])) --length;
    location[length] = 0;
}

}  // namespace

int16_t location_limit(int16_t which) { return which == picture_location ? picture_path_limit : question_path_limit; }

bool location_fits(int16_t which, int16_t length, char last) {
    int completed = length == 0 ? 1 : is_separator(last) ? length : length + 1;
    return completed <= location_limit(which);
}

void read_setup_locations() {
    // The one reader of the three programs; the set-up keeps what its form
    // can hold and then cuts each location to what the game keeps.
    read_location_words(location_text[picture_location], location_buffer_size - 1, location_text[question_location],
                        location_buffer_size - 1);
    cut_to_fit(picture_location);
    cut_to_fit(question_location);
}

void complete_location(char* location) {
    size_t length = std::strlen(location);
    if (length == 0 || !is_separator(location[length - 1])) {
        location[length] = '\\';
        location[length + 1] = 0;
    }
}

int16_t save_locations() {
    // Text-mode lines, CR LF on every host: the readers expect the DOS file.
    char text[2 * location_buffer_size + 4];
    int length = std::snprintf(text, sizeof text, "%s\r\n%s\r\n", location_text[picture_location],
                               location_text[question_location]);
    if (length < 0 || length >= static_cast<int>(sizeof text)) return -1;
    return save_whole_file(locations_file_name, text, length, false);
}
