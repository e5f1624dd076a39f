// SPDX-License-Identifier: GPL-2.0-or-later
// The XDG base directories and the installed game's share directory.
#include "hosts/common/user_places.h"

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace host {
namespace {

std::string xdg_directory(const char* xdg, const char* home, const char* default_below_home) {
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/korvanto";
    if (home && home[0] == '/') return std::string(home) + default_below_home + "/korvanto";
    return "";
}

}  // namespace

std::string user_data_directory(const char* xdg_data_home, const char* home) {
    return xdg_directory(xdg_data_home, home, "/.local/share");
}

std::string user_config_directory(const char* xdg_config_home, const char* home) {
    return xdg_directory(xdg_config_home, home, "/.config");
}

std::string executable_path(const char* argv0) {
    char buffer[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n > 0) return std::string(buffer, static_cast<size_t>(n));
    std::error_code ec;
    if (argv0 && std::string(argv0).find('/') != std::string::npos) return fs::absolute(argv0, ec).string();
    return "";
}

std::string installed_disks_for(const std::string& executable) {
    if (executable.empty()) return "";
    std::error_code ec;
    fs::path share = fs::path(executable).parent_path().parent_path() / "share" / "korvanto";
    if (!fs::is_directory(share / "master", ec)) return "";
    return fs::weakly_canonical(share, ec).string();
}

}  // namespace host
