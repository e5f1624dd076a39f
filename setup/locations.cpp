// SPDX-License-Identifier: GPL-2.0-or-later
// The set-up's two locations: read from define.kvd, completed and written back.
#include "setup/locations.h"

#include <cstdio>
#include <cstring>

#include "pc/dos_files.h"
#include "screen/disks.h"
#include "setup/file_replace.h"

char location_text[2][location_buffer_size];

namespace {

const char locations_file[] = "define.kvd";

bool is_separator(char c) { return c == ':' || c == '\\'; }

// The white space that formatted input ("%s") skips between words.
bool is_white(uint8_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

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
    location_text[picture_location][0] = 0;
    location_text[question_location][0] = 0;
    int handle = pc::dos_open(locations_file, pc::open_read);
    if (handle < 0) return;
    // Two words as "%s" reads them; characters beyond the buffer are read and dropped.
    int16_t word = 0, length = 0;
    bool in_word = false;
    uint8_t chunk[128];
    int got;
    while (word < 2 && (got = pc::dos_read(handle, chunk, sizeof chunk)) > 0) {
        for (int i = 0; i < got && word < 2; ++i) {
            if (is_white(chunk[i])) {
                if (in_word) {
                    location_text[word][length] = 0;
                    ++word;
                    length = 0;
                    in_word = false;
                }
                continue;
            }
            in_word = true;
            if (length < location_buffer_size - 1) location_text[word][length++] = static_cast<char>(chunk[i]);
        }
    }
    if (in_word) location_text[word][length] = 0;
    pc::dos_close(handle);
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
    return save_whole_file(locations_file, text, length, false);
}
