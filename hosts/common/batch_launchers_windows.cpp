// SPDX-License-Identifier: GPL-2.0-or-later
// The set-up's launchers on Windows: batch files in the DOS form (the drive,
// cd to the directory, the program), on the game's real drive.
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "hosts/common/launcher_files.h"

namespace fs = std::filesystem;

namespace host {
namespace {

bool ascii(const std::wstring& text) {
    for (wchar_t c : text)
        if (c >= 0x80) return false;
    return true;
}

// cmd.exe reads a batch file in the console's OEM code page, so a folder
// named beyond ASCII is given by its short name where the file system has one.
std::wstring batch_path(const std::wstring& path) {
    if (ascii(path)) return path;
    std::vector<wchar_t> shorter(path.size() + MAX_PATH);
    DWORD n = GetShortPathNameW(path.c_str(), shorter.data(), static_cast<DWORD>(shorter.size()));
    if (n == 0 || n >= shorter.size()) return path;
    std::wstring s(shorter.data(), n);
    return ascii(s) ? s : path;
}

}  // namespace

bool batch_file_launcher(const pc::LauncherPlace& place, const char* name, const char* program, pc::Launcher* out) {
    int n = std::snprintf(out->file_name, sizeof out->file_name, "%s.bat", name);
    if (n < 0 || n >= static_cast<int>(sizeof out->file_name)) return false;
    fs::path dir(batch_path(fs::path(place.host_directory).wstring()));
    std::string drive = dir.root_name().string();
    if (drive.size() != 2 || drive[1] != ':') return false;  // a network path has no drive to change to
    std::string below = dir.relative_path().string();
    while (!below.empty() && below.back() == '\\') below.pop_back();
    // An installed program elsewhere is named by its path, quoted when it has spaces.
    std::string run = program;
    if (place.program_path[0] && fs::path(place.program_path).parent_path() != fs::path(place.host_directory)) {
        run = fs::path(batch_path(fs::path(place.program_path).wstring())).string();
        if (run.find(' ') != std::string::npos) run = "\"" + run + "\"";
    }
    out->length = pc::batch_file_text(drive[0], below.c_str(), run.c_str(), out->text, pc::launcher_text_size);
    out->runnable = false;
    return out->length >= 0;
}

}  // namespace host
