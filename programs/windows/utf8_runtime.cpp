// SPDX-License-Identifier: GPL-2.0-or-later
// On Windows the narrow C runtime reads char paths in the ANSI code page,
// while the programs keep every path as UTF-8 in std::string (what
// std::filesystem::path::string() gives there too). The link wraps the calls
// that turn a char string into a path (cmake/windows.cmake), here and inside
// libstdc++, so that UTF-8 becomes UTF-16 at the one boundary: a folder
// named "Zoë" is the same folder whichever way it was reached.
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <map>
#include <mutex>
#include <string>

namespace {

// UTF-16 of a UTF-8 string; false when it is no valid UTF-8.
bool widen(const char* text, std::wstring* wide) {
    int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, nullptr, 0);
    if (n <= 0) return false;
    wide->assign(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, wide->data(), n);
    wide->pop_back();
    return true;
}

std::string narrow(const wchar_t* wide) {
    int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return "";
    std::string text(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), n, nullptr, nullptr);
    text.pop_back();
    return text;
}

// Files are binary: a transcript or a disk file written on Windows has the
// same bytes as anywhere else (text mode would turn each LF into CR LF).
std::wstring binary_mode(const char* mode) {
    std::wstring wide;
    for (const char* c = mode; *c; ++c) wide += static_cast<wchar_t>(static_cast<unsigned char>(*c));
    if (wide.find_first_of(L"bt") == std::wstring::npos) wide += L'b';
    return wide;
}

FILE* open_utf8(const char* path, const char* mode) {
    std::wstring wide;
    if (!path || !mode || !widen(path, &wide)) {
        errno = ENOENT;
        return nullptr;
    }
    return _wfopen(wide.c_str(), binary_mode(mode).c_str());
}

}  // namespace

extern "C" {

// One UTF-8 character to one UTF-16 unit, as libstdc++'s char to wchar_t
// conversion (std::filesystem::path from std::string) asks it. Characters
// beyond the first plane would need two units and are refused.
size_t __wrap_mbrtowc(wchar_t* out, const char* in, size_t n, mbstate_t*) {
    if (!in) return 0;
    if (n == 0) return static_cast<size_t>(-2);
    auto byte = [&](size_t i) { return static_cast<unsigned char>(in[i]); };
    unsigned lead = byte(0);
    size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : 0;
    if (length == 0) {
        errno = EILSEQ;
        return static_cast<size_t>(-1);
    }
    if (n < length) return static_cast<size_t>(-2);
    unsigned code = length == 1 ? lead : length == 2 ? (lead & 0x1F) : (lead & 0x0F);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            errno = EILSEQ;
            return static_cast<size_t>(-1);
        }
        code = (code << 6) | (byte(i) & 0x3F);
    }
    if ((length == 3 && code < 0x800) || (code >= 0xD800 && code <= 0xDFFF)) {
        errno = EILSEQ;
        return static_cast<size_t>(-1);
    }
    if (out) *out = static_cast<wchar_t>(code);
    return code == 0 ? 0 : length;
}

FILE* __wrap_fopen(const char* path, const char* mode) { return open_utf8(path, mode); }
FILE* __wrap_fopen64(const char* path, const char* mode) { return open_utf8(path, mode); }

// The environment in UTF-8 (settings folders, drive mappings). Each value
// stays where it was returned until that variable is read again.
char* __wrap_getenv(const char* name) {
    static std::mutex lock;
    static std::map<std::string, std::string> values;
    std::wstring wide;
    if (!name || !widen(name, &wide)) return nullptr;
    std::lock_guard<std::mutex> hold(lock);
    const wchar_t* value = _wgetenv(wide.c_str());
    if (!value) return nullptr;
    std::string& kept = values[name];
    std::string now = narrow(value);
    if (kept != now) kept = now;
    return kept.data();
}

}  // extern "C"
