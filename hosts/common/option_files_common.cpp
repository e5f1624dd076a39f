// SPDX-License-Identifier: GPL-2.0-or-later
// The parts of the option files' checks that are the same on every host
// (the others are in option_files.cpp and option_files_windows.cpp).
#include <filesystem>
#include <string>
#include <system_error>

#include "hosts/common/option_files.h"

namespace host {

bool make_shots_directory(const std::string& path, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) {
        *error = "cannot make the shots directory " + path + ": " + ec.message();
        return false;
    }
    if (!std::filesystem::is_directory(path, ec)) {
        *error = "cannot make the shots directory " + path + ": not a directory";
        return false;
    }
    return true;
}

}  // namespace host
