// SPDX-License-Identifier: GPL-2.0-or-later
#include "screen/locations_file.h"

#include "pc/dos_files.h"
#include "screen/disks.h"

namespace {

// The white space that "%s" skips between words.
bool is_blank(uint8_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// define.kvd as a text stream of words.
struct WordReader {
    int handle;
    uint8_t chunk[128];
    int filled = 0, next = 0;
    bool ended = false;

    // The next byte, or -1 at the end of the file (a Ctrl-Z ends a text file).
    int next_byte() {
        if (ended) return -1;
        if (next == filled) {
            filled = pc::dos_read(handle, chunk, sizeof chunk);
            next = 0;
            if (filled <= 0) {
                ended = true;
                return -1;
            }
        }
        uint8_t c = chunk[next++];
        if (c == 0x1A) {
            ended = true;
            return -1;
        }
        return c;
    }

    // Reads one word into text, keeping at most limit characters; the rest
    // of an over-long word is passed over. Returns false when no word is left.
    bool read_word(char* text, int limit) {
        int c = next_byte();
        while (c >= 0 && is_blank(static_cast<uint8_t>(c))) c = next_byte();
        if (c < 0) return false;
        int length = 0;
        while (c >= 0 && !is_blank(static_cast<uint8_t>(c))) {
            if (length < limit) text[length++] = static_cast<char>(c);
            c = next_byte();
        }
        text[length] = 0;
        return true;
    }
};

}  // namespace

int16_t read_location_words(char* first, int first_limit, char* second, int second_limit) {
    first[0] = 0;
    second[0] = 0;
    int handle = pc::dos_open(locations_file_name, pc::open_read);
    if (handle < 0) return 0;
    WordReader reader{handle};
    int16_t words = 0;
    if (reader.read_word(first, first_limit)) {
        ++words;
        if (reader.read_word(second, second_limit)) ++words;
    }
    pc::dos_close(handle);
    return words;
}

void read_locations_file() {
    // A missing file or a missing word leaves that location empty, which
    // makes its files plain names in the current directory.
    read_location_words(picture_path, picture_path_limit, question_path, question_path_limit);
}
