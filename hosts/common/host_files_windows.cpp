// SPDX-License-Identifier: GPL-2.0-or-later
// The hosts' file services on Windows. Files are opened sharing read, write
// and delete, as POSIX files are: another program (or a virus scanner) that
// holds a file does not lock the game out of it, nor the game them.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <map>
#include <mutex>

#include "hosts/common/host_files.h"
#include "hosts/common/windows_text.h"

namespace host {

std::FILE* open_regular_file(const std::string& path, pc::Host::FileOpen how, bool* denied) {
    using FileOpen = pc::Host::FileOpen;
    *denied = false;
    std::wstring wide = utf16(path);
    DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        *denied = how == FileOpen::create;  // nothing can be created where a directory is
        return nullptr;
    }
    if (how != FileOpen::read && attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        *denied = true;
        return nullptr;
    }
    DWORD access = how == FileOpen::read ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
    DWORD disposition = how == FileOpen::create       ? OPEN_ALWAYS
                        : how == FileOpen::create_new ? CREATE_NEW  // only where nothing is
                                                      : OPEN_EXISTING;
    // Writing never goes through a link (a reparse point): it is opened itself and refused below.
    DWORD flags = how == FileOpen::read ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT;
    HANDLE h = CreateFileW(wide.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           disposition, flags, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        DWORD e = GetLastError();
        *denied = e == ERROR_ACCESS_DENIED || e == ERROR_SHARING_VIOLATION || e == ERROR_WRITE_PROTECT ||
                  e == ERROR_LOCK_VIOLATION || e == ERROR_CANT_ACCESS_FILE;
        return nullptr;
    }
    // A device (NUL, COM1, CON) is no disk file.
    if (GetFileType(h) != FILE_TYPE_DISK) {
        CloseHandle(h);
        *denied = how == FileOpen::create;
        return nullptr;
    }
    if (how == FileOpen::create && !SetEndOfFile(h)) {
        CloseHandle(h);
        *denied = true;
        return nullptr;
    }
    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), (how == FileOpen::read ? _O_RDONLY : _O_RDWR) | _O_BINARY);
    if (fd < 0) {
        CloseHandle(h);
        return nullptr;
    }
    std::FILE* f = _fdopen(fd, how == FileOpen::read ? "rb" : "r+b");
    if (!f) _close(fd);
    return f;
}

bool commit_file(std::FILE* file, bool* disk_full) {
    *disk_full = false;
    if (std::fflush(file) != 0) {
        *disk_full = errno == ENOSPC;
        return false;
    }
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    if (!FlushFileBuffers(h)) {
        DWORD e = GetLastError();
        // A handle opened for reading, or a device that cannot flush: its data is as safe as it gets.
        if (e == ERROR_ACCESS_DENIED || e == ERROR_INVALID_HANDLE || e == ERROR_INVALID_FUNCTION) return true;
        *disk_full = e == ERROR_DISK_FULL || e == ERROR_HANDLE_DISK_FULL;
        return false;
    }
    return true;
}

void rename_file(const std::string& from, const std::string& to, std::error_code* ec) {
    std::wstring old_name = utf16(from), new_name = utf16(to);
    for (int waited = 0;; waited += 50) {
        if (MoveFileExW(old_name.c_str(), new_name.c_str(), MOVEFILE_REPLACE_EXISTING)) {
            ec->clear();
            return;
        }
        DWORD e = GetLastError();
        bool held = e == ERROR_SHARING_VIOLATION || e == ERROR_ACCESS_DENIED || e == ERROR_LOCK_VIOLATION;
        if (!held || waited >= rename_patience_ms) {
            *ec = std::error_code(static_cast<int>(e), std::system_category());
            if (held)
                std::fprintf(stderr, "cannot rename %s to %s: another program holds it (still after %d ms)\n",
                             from.c_str(), to.c_str(), waited);
            return;
        }
        Sleep(50);
    }
}

// The directory opened for listing, shared with other listers (the writers
// of scratch files) or with nobody who lists it (a clean-up): the share modes
// are the lock. A clean-up that finds anyone else there, even a file
// manager, leaves the scratch files alone.
namespace {
std::mutex held_lock;
std::map<int, HANDLE> held;
int next_token = 0;
}  // namespace

bool hold_directory(const std::string& dir, bool exclusive, int* token) {
    *token = -1;
    std::wstring wide = utf16(dir);
    DWORD share =
        exclusive ? FILE_SHARE_WRITE | FILE_SHARE_DELETE : FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    HANDLE h = INVALID_HANDLE_VALUE;
    for (int waited = 0;; waited += 10) {
        h = CreateFileW(wide.c_str(), FILE_LIST_DIRECTORY, share, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                        nullptr);
        if (h != INVALID_HANDLE_VALUE || exclusive || GetLastError() != ERROR_SHARING_VIOLATION) break;
        // A clean-up holds it for a moment.
        if (waited >= rename_patience_ms) break;
        Sleep(10);
    }
    if (h == INVALID_HANDLE_VALUE) return !exclusive;
    std::lock_guard<std::mutex> hold(held_lock);
    *token = next_token++;
    held[*token] = h;
    return true;
}

void release_directory(int token) {
    std::lock_guard<std::mutex> hold(held_lock);
    auto it = held.find(token);
    if (it == held.end()) return;
    CloseHandle(it->second);
    held.erase(it);
}

// NTFS journals its directories itself; a directory handle cannot be flushed
// without administrator rights.
void commit_directory(const std::string&) {}

}  // namespace host
