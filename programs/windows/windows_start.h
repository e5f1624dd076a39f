// SPDX-License-Identifier: GPL-2.0-or-later
// What a program does first on Windows, before it reads its options.
#pragma once
#include <string>

namespace host {

// Replaces argc/argv with the command line in UTF-8 (the CRT's own argv is in
// the ANSI code page, which cannot hold every name), makes standard output
// and error binary (the same bytes as on Linux) and the console UTF-8.
void windows_start(int* argc, char*** argv);

// A windowed run started from the Start menu or Explorer got a console of
// its own: it is let go, so that no empty console stays behind the game.
// A console shared with a command prompt stays for the messages.
void leave_own_console();

// The running program's folder, in UTF-8, ending in a backslash.
std::string program_folder();

}  // namespace host
