// SPDX-License-Identifier: GPL-2.0-or-later
// Checks of the files named by the options, on Windows.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "hosts/common/option_files.h"
#include "hosts/common/windows_text.h"

namespace host {
namespace {

std::string reason(const std::string& what, const std::string& path, int error) {
    return what + " " + path + ": " + std::strerror(error);
}

// The descriptor only for a regular file (not a directory, nor a device such as NUL).
int open_regular(const std::string& path, int flags, const std::string& what, std::string* error) {
    std::wstring wide = utf16(path);
    DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        *error = what + " " + path + ": not a regular file";
        return -1;
    }
    int fd = _wopen(wide.c_str(), flags | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
    if (fd < 0) {
        *error = reason(what, path, errno);
        return -1;
    }
    struct _stat64 info {};
    if (_fstat64(fd, &info) != 0 || !(info.st_mode & _S_IFREG)) {
        _close(fd);
        *error = what + " " + path + ": not a regular file";
        return -1;
    }
    return fd;
}

}  // namespace

bool read_key_script_file(const std::string& path, std::string* text, std::string* error) {
    int fd = open_regular(path, _O_RDONLY, "cannot read key script", error);
    if (fd < 0) return false;
    text->clear();
    char chunk[65536];
    for (;;) {
        int n = _read(fd, chunk, sizeof chunk);
        if (n < 0) {
            *error = reason("cannot read key script", path, errno);
            _close(fd);
            return false;
        }
        if (n == 0) break;
        text->append(chunk, static_cast<size_t>(n));
        if (static_cast<long>(text->size()) > key_script_limit) {
            _close(fd);
            *error = "key script " + path + " is larger than 1 MiB";
            return false;
        }
    }
    _close(fd);
    return true;
}

bool check_transcript_file(const std::string& path, std::string* error) {
    int fd = open_regular(path, _O_WRONLY | _O_CREAT, "cannot write transcript", error);
    if (fd < 0) return false;
    _close(fd);
    return true;
}

bool make_shots_directory(const std::string& path, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) {
        *error = "cannot make the shots directory " + path + ": " + ec.message();
        return false;
    }
    if (!std::filesystem::is_directory(path, ec)) {
        *error = "cannot make the shots directory " + path + ": not a directory";
        return false;
    }
    return true;
}

}  // namespace host
