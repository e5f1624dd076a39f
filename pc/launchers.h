// SPDX-License-Identifier: GPL-2.0-or-later
// The set-up's launchers: small files beside the game that the real
// machine's shell runs to start a program in the game's directory. The
// set-up asks for one in DOS terms; the host answers in the form its shell
// runs (Host::launcher): a batch file on DOS, a shell script on POSIX.
#pragma once
#include <cstdint>

namespace pc {

// Where a launcher starts its program: the current directory as DOS knows
// it and as the host does.
struct LauncherPlace {
    char drive_letter;           // the current drive
    const char* directory;       // as DOS reports it: no drive, no leading backslash, empty for the root
    const char* host_directory;  // the same directory on the host
    const char* program_path;    // the program's host path when it is installed elsewhere; empty beside the launcher
};

// A host directory has up to 4095 characters, and every one of them may
// become four in a shell script ('\'' for a quote).
inline constexpr int launcher_host_path_size = 4096;
inline constexpr int launcher_text_size = 4 * launcher_host_path_size + 128;

struct Launcher {
    char file_name[16];  // its DOS name in the current directory (korvrun.bat, korvrun)
    char text[launcher_text_size];
    int length;
    bool runnable;  // to be given attribute_runnable (pc/dos_files.h) once written
};

// The batch file for a program on drive_letter in directory: three lines,
// drive, cd to the directory, program, each ending in CR LF. Its length, or
// -1 when it does not fit into out.
int batch_file_text(char drive_letter, const char* directory, const char* program, char* out, int out_size);

// The DOS form of a launcher: NAME.bat, as batch_file_text writes it. The
// host's default; false when it does not fit.
bool batch_launcher(const LauncherPlace& place, const char* name, const char* program, Launcher* out);

// The launcher called name (a DOS name of at most eight letters, without an
// extension) that starts program from the current directory, in the host's
// form. false when the current directory has no host path that fits or the
// launcher does not fit.
bool dos_launcher(const char* name, const char* program, Launcher* out);

}  // namespace pc
