// SPDX-License-Identifier: GPL-2.0-or-later
// Where a user's own files live on this machine (the XDG base directories)
// and where an installed game keeps its disks.
#pragma once
#include <string>

namespace host {

// $XDG_DATA_HOME/korvanto (by default ~/.local/share/korvanto) from these
// environment values (either may be null); empty when neither gives an
// absolute path (a relative XDG directory is invalid and ignored).
std::string user_data_directory(const char* xdg_data_home, const char* home);
// $XDG_CONFIG_HOME/korvanto (by default ~/.config/korvanto), likewise.
std::string user_config_directory(const char* xdg_config_home, const char* home);

// The running program's own file (from /proc/self/exe, else argv[0]).
std::string executable_path(const char* argv0);
// The installed disks beside a program in PREFIX/bin: PREFIX/share/korvanto
// when it holds the master disk's directory; empty otherwise.
std::string installed_disks_for(const std::string& executable);

}  // namespace host
