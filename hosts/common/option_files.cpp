// SPDX-License-Identifier: GPL-2.0-or-later
// Checks of the files named by the options, on the host's own file system.
#include "hosts/common/option_files.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {
namespace {

std::string reason(const std::string& what, const std::string& path, int error) {
    return what + " " + path + ": " + std::strerror(error);
}

// Opens without waiting (a FIFO would block until a writer or reader comes)
// and keeps the descriptor only for a regular file.
int open_regular(const std::string& path, int flags, const std::string& what, std::string* error) {
    int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        *error = reason(what, path, errno);
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        *error = what + " " + path + ": not a regular file";
        return -1;
    }
    return fd;
}

}  // namespace

bool read_small_file(const std::string& path, long limit, const std::string& what, std::string* text,
                     std::string* error) {
    int fd = open_regular(path, O_RDONLY, "cannot read " + what, error);
    if (fd < 0) return false;
    std::string too_large =
        what + " " + path + " is larger than " +
        (limit >= (1 << 20) ? std::to_string(limit >> 20) + " MiB" : std::to_string(limit >> 10) + " KiB");
    struct stat info {};
    ::fstat(fd, &info);
    if (info.st_size > limit) {
        ::close(fd);
        *error = too_large;
        return false;
    }
    text->clear();
    char chunk[65536];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            *error = reason("cannot read " + what, path, errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        text->append(chunk, static_cast<size_t>(n));
        // The file may grow while it is read.
        if (static_cast<long>(text->size()) > limit) {
            ::close(fd);
            *error = too_large;
            return false;
        }
    }
    ::close(fd);
    return true;
}

bool read_key_script_file(const std::string& path, std::string* text, std::string* error) {
    return read_small_file(path, key_script_limit, "key script", text, error);
}

bool check_transcript_file(const std::string& path, std::string* error) {
    int fd = open_regular(path, O_WRONLY | O_CREAT, "cannot write transcript", error);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool write_new_private_file(const std::string& path, const std::string& text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    if (done == text.size()) return true;
    ::unlink(path.c_str());
    return false;
}

bool nothing_named(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) != 0 && errno == ENOENT;
}

}  // namespace host
