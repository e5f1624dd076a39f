// SPDX-License-Identifier: GPL-2.0-or-later
// Checks of the files named by the options, on Windows.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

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

bool read_small_file(const std::string& path, long limit, const std::string& what, std::string* text,
                     std::string* error) {
    int fd = open_regular(path, _O_RDONLY, "cannot read " + what, error);
    if (fd < 0) return false;
    std::string too_large =
        what + " " + path + " is larger than " +
        (limit >= (1 << 20) ? std::to_string(limit >> 20) + " MiB" : std::to_string(limit >> 10) + " KiB");
    text->clear();
    char chunk[65536];
    for (;;) {
        int n = _read(fd, chunk, sizeof chunk);
        if (n < 0) {
            *error = reason("cannot read " + what, path, errno);
            _close(fd);
            return false;
        }
        if (n == 0) break;
        text->append(chunk, static_cast<size_t>(n));
        if (static_cast<long>(text->size()) > limit) {
            _close(fd);
            *error = too_large;
            return false;
        }
    }
    _close(fd);
    return true;
}

bool read_key_script_file(const std::string& path, std::string* text, std::string* error) {
    return read_small_file(path, key_script_limit, "key script", text, error);
}

bool check_transcript_file(const std::string& path, std::string* error) {
    int fd = open_regular(path, _O_WRONLY | _O_CREAT, "cannot write transcript", error);
    if (fd < 0) return false;
    _close(fd);
    return true;
}

bool write_new_private_file(const std::string& path, const std::string& text) {
    std::wstring wide = utf16(path);
    // CREATE_NEW makes nothing where anything is, a link among them; the
    // folder of the user's own files keeps it to them.
    HANDLE h = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool whole =
        WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) && written == text.size();
    CloseHandle(h);
    if (!whole) DeleteFileW(wide.c_str());
    return whole;
}

bool nothing_named(const std::string& path) {
    DWORD attributes = GetFileAttributesW(utf16(path).c_str());
    DWORD e = GetLastError();
    return attributes == INVALID_FILE_ATTRIBUTES && (e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND);
}

}  // namespace host
