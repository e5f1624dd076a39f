// SPDX-License-Identifier: GPL-2.0-or-later
// The file services of the virtual PC's host (pc::Host) on a POSIX file
// system, shared by every host: regular files opened without ever blocking,
// and commits that reach the disk.
#pragma once
#include <cstdio>
#include <string>

#include "pc/host.h"

namespace host {

// Opens without waiting (O_NONBLOCK: a FIFO would block until a writer
// comes) and keeps the file only when what was opened is a regular file; a
// created file is emptied only after that check.
std::FILE* open_regular_file(const std::string& path, pc::Host::FileOpen how, bool* denied);
// fsync of the file's data.
bool commit_file(std::FILE* file, bool* disk_full);
// fsync of a directory, so that a rename in it survives a power cut.
void commit_directory(const std::string& dir);

}  // namespace host
