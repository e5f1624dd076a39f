// SPDX-License-Identifier: GPL-2.0-or-later
// The set-up's launchers, asked of the host.
#include "pc/launchers.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "pc/dos_files.h"
#include "pc/host.h"

namespace pc {

int batch_file_text(char drive_letter, const char* directory, const char* program, char* out, int out_size) {
    int length =
        std::snprintf(out, static_cast<size_t>(out_size), "%c:\r\ncd \\%s\r\n%s\r\n", drive_letter, directory, program);
    return length < 0 || length >= out_size ? -1 : length;
}

bool batch_launcher(const LauncherPlace& place, const char* name, const char* program, Launcher* out) {
    int n = std::snprintf(out->file_name, sizeof out->file_name, "%s.bat", name);
    if (n < 0 || n >= static_cast<int>(sizeof out->file_name)) return false;
    out->length = batch_file_text(place.drive_letter, place.directory, program, out->text, launcher_text_size);
    out->runnable = false;
    return out->length >= 0;
}

bool Host::launcher(const LauncherPlace& place, const char* name, const char* program, Launcher* out) {
    return batch_launcher(place, name, program, out);
}

bool dos_launcher(const char* name, const char* program, Launcher* out) {
    char directory[64];
    dos_current_dir(0, directory);
    std::string host_directory = resolve_dos_name(".");
    if (host_directory.empty() || host_directory.size() >= launcher_host_path_size) return false;
    // On an installed game the programs are not in the directory the
    // launchers are written to, but where the system installed them.
    std::string program_path = resolve_dos_name(program);
    if (program_path.size() >= launcher_host_path_size || program_path == host_directory + "/" + program)
        program_path.clear();
    LauncherPlace place{static_cast<char>('A' + dos_current_drive()), directory, host_directory.c_str(),
                        program_path.c_str()};
    Host* h = host();
    return h ? h->launcher(place, name, program, out) : batch_launcher(place, name, program, out);
}

}  // namespace pc
