// SPDX-License-Identifier: GPL-2.0-or-later
// The --help and --version texts of the programs. The man pages are made
// from the same --help text when the game is built (tools/make_man_page.sh).
#pragma once

namespace host {

// Usage, options, the keys the window knows and how to use the program.
void print_help(const char* name, const char* description);
// The version, the licence and how the program was built.
void print_version(const char* name);

}  // namespace host
