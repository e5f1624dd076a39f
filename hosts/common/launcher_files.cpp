// SPDX-License-Identifier: GPL-2.0-or-later
// The set-up's launcher scripts and their run bit.
#include "hosts/common/launcher_files.h"

#include <cstdio>
#include <cstring>

#include "pc/dos_files.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace host {
namespace {

// Appends text to out at *length; false when it does not fit.
bool append(char* out, int out_size, int* length, const char* text) {
    for (; *text; ++text) {
        if (*length + 1 >= out_size) return false;
        out[(*length)++] = *text;
    }
    out[*length] = 0;
    return true;
}

}  // namespace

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

bool script_launcher(const pc::LauncherPlace& place, const char* name, const char* program, pc::Launcher* out) {
    int n = std::snprintf(out->file_name, sizeof out->file_name, "%s", name);
    if (n < 0 || n >= static_cast<int>(sizeof out->file_name)) return false;
    const char* run = place.program_path[0] ? place.program_path : program;
    out->length = launcher_script_text(place.host_directory, run, out->text, pc::launcher_text_size);
    out->runnable = true;
    return out->length >= 0;
}

bool make_executable(const char* host_path) {
#ifdef _WIN32
    (void)host_path;
    return true;
#else
    struct stat info;
    if (!host_path || stat(host_path, &info) != 0) return false;
    // Whoever may read the script may run it; nobody else gains anything.
    mode_t mode = info.st_mode & 07777;
    mode |= (mode & (S_IRUSR | S_IRGRP | S_IROTH)) >> 2;
    return chmod(host_path, mode) == 0;
#endif
}

bool apply_file_attributes(const std::string& host_path, uint16_t attributes) {
    if (!(attributes & pc::attribute_runnable)) return true;
    return make_executable(host_path.c_str());
}

}  // namespace host
