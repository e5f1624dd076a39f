// SPDX-License-Identifier: GPL-2.0-or-later
// Launchers for the game and the editor.
#include "setup/launchers.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "pc/dos_files.h"
#include "setup/file_replace.h"

namespace {

// DOS and Windows start korvrun.bat by name; a POSIX host has no drive
// letters and no batch files, and gets shell scripts with the run bit.
#ifdef _WIN32
constexpr bool host_has_drive_letters = true;
#else
constexpr bool host_has_drive_letters = false;
#endif

struct Launcher {
    const char* batch_name;
    const char* script_name;
    const char* program;
};

const Launcher launchers[] = {
    {"korvrun.bat", "korvrun", "korvplay"},
    {"quizrun.bat", "quizrun", "quizmake"},
};

constexpr int host_directory_size = 4096;
// Every character of the directory may become four ('\'' for a quote).
constexpr int launcher_text_size = 4 * host_directory_size + 128;

char host_directory[host_directory_size];
char launcher_text[launcher_text_size];

// Appends text to out at *length; false when it does not fit.
bool append(char* out, int out_size, int* length, const char* text) {
    for (; *text; ++text) {
        if (*length + 1 >= out_size) return false;
        out[(*length)++] = *text;
    }
    out[*length] = 0;
    return true;
}

int16_t write_batch_files() {
    char directory[64];
    pc::dos_current_dir(0, directory);
    char drive_letter = static_cast<char>('A' + pc::dos_current_drive());
    for (const Launcher& l : launchers) {
        int length = batch_file_text(drive_letter, directory, l.program, launcher_text, launcher_text_size);
        if (length < 0 || save_whole_file(l.batch_name, launcher_text, length, false) < 0) return -1;
    }
    return 1;
}

int16_t write_scripts() {
    int n = std::snprintf(host_directory, sizeof host_directory, "%s", pc::resolve_dos_name(".").c_str());
    if (n <= 0 || n >= host_directory_size) return -1;
    for (const Launcher& l : launchers) {
        // On an installed game the programs are not in the directory the
        // launchers are written to, but where the system installed them.
        std::string program = pc::resolve_dos_name(l.program);
        std::string beside = std::string(host_directory) + "/" + l.program;
        if (program.empty() || program.size() >= host_directory_size || program == beside) program = l.program;
        int length = launcher_script_text(host_directory, program.c_str(), launcher_text, launcher_text_size);
        if (length < 0 || save_whole_file(l.script_name, launcher_text, length, true) < 0) return -1;
    }
    return 1;
}

}  // namespace

int batch_file_text(char drive_letter, const char* directory, const char* program, char* out, int out_size) {
    int length =
        std::snprintf(out, static_cast<size_t>(out_size), "%c:\r\ncd \\%s\r\n%s\r\n", drive_letter, directory, program);
    return length < 0 || length >= out_size ? -1 : length;
}

int launcher_script_text(const char* host_directory_path, const char* program, char* out, int out_size) {
    int length = 0;
    if (out_size < 1) return -1;
    out[0] = 0;
    // Inside single quotes the shell takes every character as it stands; only
    // a quote itself must close the quoting, be escaped and reopen it.
    auto quoted = [&](const char* text) {
        bool fits = append(out, out_size, &length, "'");
        for (const char* c = text; fits && *c; ++c) {
            const char one[2] = {*c, 0};
            fits = append(out, out_size, &length, *c == '\'' ? "'\\''" : one);
        }
        return fits && append(out, out_size, &length, "'");
    };
    bool ok = append(out, out_size, &length, "#!/bin/sh\ncd ") && quoted(host_directory_path) &&
              append(out, out_size, &length, " || exit 1\nexec ");
    // A program beside the launcher runs as ./program; an installed one by its full path.
    if (std::strchr(program, '/'))
        ok = ok && quoted(program);
    else
        ok = ok && append(out, out_size, &length, "./") && append(out, out_size, &length, program);
    ok = ok && append(out, out_size, &length, " \"$@\"\n");
    return ok ? length : -1;
}

int16_t write_launchers() { return host_has_drive_letters ? write_batch_files() : write_scripts(); }
