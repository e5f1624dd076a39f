// SPDX-License-Identifier: GPL-2.0-or-later
// The two launchers that start the game and the editor from the game's
// directory: korvrun.bat and quizrun.bat where the host has drive letters,
// POSIX shell scripts korvrun and quizrun where it has none.
#pragma once
#include <cstdint>

// The batch file for a game on drive_letter in directory (as DOS reports
// it: no drive, no leading backslash, empty for the root): three lines,
// drive, cd to the directory, program, each ending in CR LF. Its length, or
// -1 when it does not fit into out.
int batch_file_text(char drive_letter, const char* directory, const char* program, char* out, int out_size);

// The shell script that changes to host_directory and runs ./program (or
// program itself when it is a path with a "/") with the script's own
// arguments. The directory is quoted so that no character
// of it is read by the shell. Its length, or -1 when it does not fit.
int launcher_script_text(const char* host_directory, const char* program, char* out, int out_size);

// Writes both launchers into the current directory for the game found
// there. 1 on success, -1 when one of them cannot be written.
int16_t write_launchers();
