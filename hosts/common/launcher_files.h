// SPDX-License-Identifier: GPL-2.0-or-later
// What the set-up's launchers need from the real machine beyond the DOS
// file calls: a POSIX shell script only starts when it carries the run bit.
#pragma once
#include <cstdint>
#include <string>

namespace host {

// DOS attributes (pc::dos_set_attributes) on a POSIX file system: the
// runnable bit becomes the run bit; the DOS bits have no counterpart here.
bool apply_file_attributes(const std::string& host_path, uint16_t attributes);

// Gives the file the run bit wherever it is readable (as chmod +x does);
// false when the file system refuses. Hosts without run bits: true.
bool make_executable(const char* host_path);

}  // namespace host
