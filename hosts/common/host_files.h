// SPDX-License-Identifier: GPL-2.0-or-later
// The file services of the virtual PC's host (pc::Host) on a POSIX file
// system, shared by every host: regular files opened without ever blocking,
// and commits that reach the disk.
#pragma once
#include <cstdio>
#include <string>
#include <system_error>

#include "hosts/common/launcher_files.h"
#include "pc/host.h"

namespace host {

// Opens without waiting (O_NONBLOCK: a FIFO would block until a writer
// comes) and keeps the file only when what was opened is a regular file; a
// created file is emptied only after that check. Reading follows links;
// writing and creating refuse a link (*denied).
std::FILE* open_regular_file(const std::string& path, pc::Host::FileOpen how, bool* denied);
// fsync of the file's data.
bool commit_file(std::FILE* file, bool* disk_full);
// fsync of a directory, so that a rename in it survives a power cut.
void commit_directory(const std::string& dir);
// A rename over any file of that name. On Windows another program holding
// either file (a virus scanner) makes it fail for a moment: it is tried again
// for up to rename_patience_ms before the error is given.
void rename_file(const std::string& from, const std::string& to, std::error_code* ec);
constexpr int rename_patience_ms = 2000;
// An advisory lock (flock) on a directory: shared for a program writing a
// scratch file in it (waits out a clean-up's short exclusive hold),
// exclusive without waiting for a clean-up. A directory that cannot be
// locked is free for a writer and held for a clean-up: scratch files stay
// rather than be lost. *token is the descriptor to release, or -1.
bool hold_directory(const std::string& dir, bool exclusive, int* token);
void release_directory(int token);

// A host whose disks are on a POSIX file system (the desktop's, the headless
// runs', the browser's in-memory one, which keeps modes as POSIX does): the
// virtual PC's file services carried out by the calls above, and the set-up's
// launchers as shell scripts.
class PosixFilesHost : public pc::Host {
public:
    bool set_file_attributes(const std::string& host_path, uint16_t attributes) override {
        return apply_file_attributes(host_path, attributes);
    }
    bool launcher(const pc::LauncherPlace& place, const char* name, const char* program, pc::Launcher* out) override {
#ifdef _WIN32
        return batch_file_launcher(place, name, program, out);
#else
        return script_launcher(place, name, program, out);
#endif
    }
    std::FILE* open_regular_file(const std::string& host_path, FileOpen how, bool* denied) override {
        return host::open_regular_file(host_path, how, denied);
    }
    bool commit_file(std::FILE* file, bool* disk_full) override { return host::commit_file(file, disk_full); }
    void commit_directory(const std::string& host_dir) override { host::commit_directory(host_dir); }
    void rename_file(const std::string& from, const std::string& to, std::error_code* ec) override {
        host::rename_file(from, to, ec);
    }
    bool hold_directory(const std::string& host_dir, bool exclusive, int* token) override {
        return host::hold_directory(host_dir, exclusive, token);
    }
    void release_directory(int token) override { host::release_directory(token); }
};

}  // namespace host
