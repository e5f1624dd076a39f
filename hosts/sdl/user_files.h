// SPDX-License-Identifier: GPL-2.0-or-later
// Where the desktop host puts the files it makes for the user: screenshots
// go into the user's data directory, $XDG_DATA_HOME/korvanto/ (by default
// ~/.local/share/korvanto/).
#pragma once
#include <ctime>
#include <string>

namespace sdl_host {

// The data directory from these environment values (either may be null);
// empty when neither gives an absolute path.
std::string user_data_directory(const char* xdg_data_home, const char* home);

// A new file name in `directory` for a screenshot taken at `when`
// (korvanto-YYYYMMDD-HHMMSS.png, with -2, -3 ... when that is taken).
std::string screenshot_path(const std::string& directory, std::time_t when);

// Creates the directory and its parents (each made 0700); false when that fails.
bool make_directories(const std::string& directory);

}  // namespace sdl_host
