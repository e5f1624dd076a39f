// SPDX-License-Identifier: GPL-2.0-or-later
// Where a user's own files live on Windows: %APPDATA%\korvanto, unless
// XDG_DATA_HOME or XDG_CONFIG_HOME names another folder (as the tests do).
#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <filesystem>
#include <vector>

#include "hosts/common/user_places.h"
#include "hosts/common/windows_text.h"

namespace fs = std::filesystem;

namespace host {
namespace {

std::string roaming_app_data() {
    PWSTR wide = nullptr;
    std::string path;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &wide) == S_OK) path = utf8(wide);
    CoTaskMemFree(wide);
    return path;
}

std::string korvanto_folder(const char* given) {
    if (given && *given && fs::path(given).is_absolute()) return (fs::path(given) / "korvanto").string();
    std::string app_data = roaming_app_data();
    return app_data.empty() ? "" : (fs::path(app_data) / "korvanto").string();
}

}  // namespace

std::string user_data_directory(const char* xdg_data_home, const char*) { return korvanto_folder(xdg_data_home); }

std::string user_config_directory(const char* xdg_config_home, const char*) { return korvanto_folder(xdg_config_home); }

std::string executable_path(const char*) {
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return "";
        if (n < path.size()) return utf8(path.data());
        path.resize(path.size() * 2);
    }
}

// The Windows game is one folder (the zip's or the installer's), started in
// its master disk's folder: no installed tree of disks beside the programs.
std::string installed_disks_for(const std::string&) { return ""; }

}  // namespace host
