// SPDX-License-Identifier: GPL-2.0-or-later
// POSIX file services for the hosts.
#include "hosts/common/host_files.h"

#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

std::FILE* open_regular_file(const std::string& path, pc::Host::FileOpen how, bool* denied) {
    using FileOpen = pc::Host::FileOpen;
    *denied = false;
    int flags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    flags |= how == FileOpen::read         ? O_RDONLY
             : how == FileOpen::read_write ? O_RDWR
             : how == FileOpen::create     ? (O_RDWR | O_CREAT)
                                           : (O_RDWR | O_CREAT | O_EXCL);  // O_EXCL: not through a link either
    // Reading follows links wherever they lead; writing never goes through one.
    if (how != FileOpen::read) flags |= O_NOFOLLOW;
    int fd = ::open(path.c_str(), flags, 0666);
    while (fd < 0 && errno == EINTR) fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) {
        *denied = errno == EACCES || errno == EROFS || errno == EPERM || (how != FileOpen::read && errno == ELOOP);
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        *denied = how == FileOpen::create;  // nothing can be created where something else is
        return nullptr;
    }
    if (how == FileOpen::create && ::ftruncate(fd, 0) != 0) {
        *denied = true;
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* f = ::fdopen(fd, how == FileOpen::read ? "rb" : "r+b");
    if (!f) ::close(fd);
    return f;
}

bool commit_file(std::FILE* file, bool* disk_full) {
    *disk_full = false;
    if (std::fflush(file) != 0 || ::fsync(::fileno(file)) != 0) {
        // Some file systems cannot sync (EINVAL); their data is as safe as they make it.
        if (errno == EINVAL || errno == EROFS) return true;
        *disk_full = errno == ENOSPC;
        return false;
    }
    return true;
}

void rename_file(const std::string& from, const std::string& to, std::error_code* ec) {
    std::filesystem::rename(from, to, *ec);
}

void commit_directory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool hold_directory(const std::string& dir, bool exclusive, int* token) {
    *token = -1;
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return !exclusive;
    int rc;
    do {
        rc = ::flock(fd, exclusive ? (LOCK_EX | LOCK_NB) : LOCK_SH);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        ::close(fd);
        return !exclusive;
    }
    *token = fd;
    return true;
}

void release_directory(int token) {
    if (token >= 0) ::close(token);  // closing the descriptor drops its lock
}

}  // namespace host
