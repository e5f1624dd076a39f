// SPDX-License-Identifier: GPL-2.0-or-later
// Reading one byte through the virtual PC's DOS files.
#include "records/region_file.h"

#include <cstdint>

#include "pc/dos_files.h"

namespace records {

int first_byte_of(const std::string& dos_name) {
    int handle = pc::dos_open(dos_name.c_str(), pc::open_read);
    if (handle < 0) return -1;
    uint8_t byte = 0;
    int n = pc::dos_read(handle, &byte, 1);
    pc::dos_close(handle);
    return n == 1 ? byte : -1;
}

}  // namespace records
