// SPDX-License-Identifier: GPL-2.0-or-later
// The first byte of a file on the program's own drives, as the game reads
// region.byt: for the trip log's region column.
#pragma once
#include <string>

namespace records {

// The first byte (0-255) of the file the DOS name names, or -1.
int first_byte_of(const std::string& dos_name);

}  // namespace records
