// SPDX-License-Identifier: GPL-2.0-or-later
// The user's data directory and screenshot names.
#include "hosts/sdl/user_files.h"

#include <filesystem>
#include <system_error>

#include "hosts/common/user_places.h"
#include "pc/overlay_drive.h"

namespace sdl_host {

std::string user_data_directory(const char* xdg_data_home, const char* home) {
    return host::user_data_directory(xdg_data_home, home);
}

std::string screenshot_path(const std::string& directory, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = directory + "/korvanto-" + stamp;
    std::string path = base + ".png";
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(path, ec); ++n) path = base + "-" + std::to_string(n) + ".png";
    return path;
}

bool make_directories(const std::string& directory) {
    // Folders made for the user's files are the user's alone (0700), as the
    // XDG base directory rules ask.
    return pc::overlay::make_private_directories(directory);
}

}  // namespace sdl_host
