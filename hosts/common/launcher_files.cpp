// SPDX-License-Identifier: GPL-2.0-or-later
// The run bit for the set-up's launcher scripts.
#include "hosts/common/launcher_files.h"

#include "pc/dos_files.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace host {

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
