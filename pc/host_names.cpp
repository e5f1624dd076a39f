// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/host_names.h"

#include <cctype>
#include <system_error>

namespace pc {

bool same_letters(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string find_host_entry(const std::filesystem::path& dir, const std::string& name) {
    std::error_code ec;
    // On a case-blind file system (Windows, FAT) the name as typed exists too:
    // the name as stored is the one to give back.
    bool exists = std::filesystem::exists(dir / name, ec);
    std::string stored;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (entry == name) return name;
        if (stored.empty() && same_letters(entry, name)) stored = entry;
    }
    return stored.empty() && exists ? name : stored;
}

}  // namespace pc
