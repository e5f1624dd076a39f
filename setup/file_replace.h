// SPDX-License-Identifier: GPL-2.0-or-later
// Writing a whole file so that it is either the old one or the new one.
#pragma once
#include <cstdint>

// Writes the text to a scratch file of its own beside the named one, flushes it to
// the disk and renames it over the old file. With executable set the file
// gets the run bit before it takes the name. 1 on success, -1 when any step
// fails; the old file is then left as it was and the temporary file removed.
int16_t save_whole_file(const char* name, const char* text, int length, bool executable);
