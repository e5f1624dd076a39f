// SPDX-License-Identifier: GPL-2.0-or-later
// The set-up's launchers on a POSIX system: shell scripts that start the
// game and the editor from the game's directory, with the run bit.
#pragma once
#include <cstdint>
#include <string>

#include "pc/launchers.h"

namespace host {

// The shell script that changes to host_directory and runs ./program (or
// program itself when it is a path with a "/") with the script's own
// arguments. The directory is quoted so that no character of it is read by
// the shell. Its length, or -1 when it does not fit.
int launcher_script_text(const char* host_directory, const char* program, char* out, int out_size);

// pc::Host::launcher on a POSIX system: the script called name (no
// extension), which needs the run bit.
bool script_launcher(const pc::LauncherPlace& place, const char* name, const char* program, pc::Launcher* out);

// pc::Host::launcher on Windows: NAME.bat in the DOS form (pc::batch_file_text)
// on the drive the game is on; a folder named beyond ASCII by its short name.
bool batch_file_launcher(const pc::LauncherPlace& place, const char* name, const char* program, pc::Launcher* out);

// DOS attributes (pc::dos_set_attributes) on a POSIX file system: the
// runnable bit becomes the run bit; the DOS bits have no counterpart here.
bool apply_file_attributes(const std::string& host_path, uint16_t attributes);

// Gives the file the run bit wherever it is readable (as chmod +x does);
// false when the file system refuses. Hosts without run bits: true.
bool make_executable(const char* host_path);

}  // namespace host
