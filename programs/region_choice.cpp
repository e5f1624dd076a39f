// SPDX-License-Identifier: GPL-2.0-or-later
// Writing the chosen region into region.byt.
#include "programs/region_choice.h"

#include <cctype>
#include <cstdint>

#include "pc/dos_files.h"

namespace host {
namespace {

// The first word of define.kvd, as the game reads it: the picture disk's
// location, empty when the file is missing (the current directory).
std::string picture_location() {
    int handle = pc::dos_open("define.kvd", pc::open_read);
    if (handle < 0) return "";
    char text[256] = {};
    int n = pc::dos_read(handle, text, sizeof text - 1);
    pc::dos_close(handle);
    std::string word;
    for (int i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isspace(c)) {
            if (!word.empty()) break;
            continue;
        }
        word += static_cast<char>(c);
    }
    return word;
}

}  // namespace

bool write_region_choice(int value, std::string* error) {
    std::string name = picture_location() + "region.byt";
    int handle = pc::dos_create(name.c_str());
    if (handle < 0) {
        *error = "cannot write " + name + " (DOS error " + std::to_string(-handle) + ")";
        return false;
    }
    uint8_t bytes[2] = {static_cast<uint8_t>(value), 0};
    int written = pc::dos_write(handle, bytes, sizeof bytes);
    int closed = pc::dos_close(handle);
    if (written != 2 || closed != 0) {
        *error = "cannot write " + name;
        return false;
    }
    return true;
}

}  // namespace host
