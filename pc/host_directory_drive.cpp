// SPDX-License-Identifier: GPL-2.0-or-later
// A host directory as a drive.
#include "pc/host_directory_drive.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "pc/dos_files.h"
#include "pc/host_names.h"

namespace fs = std::filesystem;

namespace pc {

HostDirectoryDrive::HostDirectoryDrive(fs::path root, fs::path start)
    : root_(std::move(root)), start_(std::move(start)), start_parts_(HostDirectoryDrive::start_parts()) {}

bool HostDirectoryDrive::ready() const {
    std::error_code ec;
    return fs::is_directory(root_, ec);
}

DriveParts HostDirectoryDrive::start_parts() const {
    DriveParts parts;
    for (const auto& p : start_.lexically_relative(root_))
        if (p != "." && !p.empty()) parts.push_back(p.string());
    return parts;
}

fs::path HostDirectoryDrive::read_path(const DriveParts& parts) {
    fs::path p = root_;
    // The start directory's own components, spelled as the host named them,
    // are entries of exactly that name: no listing is read for them (drive C
    // starts at "/", and each name would read every directory on the way).
    size_t i = 0;
    while (i < parts.size() && i < start_parts_.size() && parts[i] == start_parts_[i]) p /= parts[i++];
    for (; i < parts.size(); ++i) {
        // The host entry that matches without regard to case (an exact match
        // first), or the component itself when none exists yet.
        std::string found = find_host_entry(p, parts[i]);
        p /= found.empty() ? parts[i] : found;
    }
    return p;
}

bool HostDirectoryDrive::exists(const DriveParts& parts) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(read_path(parts), ec));
}

int HostDirectoryDrive::remove(const DriveParts& parts) {
    fs::path path = read_path(parts);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return -dos_file_not_found;
    auto size = fs::file_size(path, ec);
    if (!fs::remove(path, ec) || ec) return -dos_access_denied;
    freed(size);
    return 0;
}

std::vector<DriveEntry> HostDirectoryDrive::list(const DriveParts& directory) {
    std::vector<DriveEntry> found;
    std::error_code ec;
    for (fs::directory_iterator it(read_path(directory), ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::error_code e2;
        // Ordinary files only: a link counts as what it leads to.
        if (name.empty() || name[0] == '.' || !it->is_regular_file(e2)) continue;
        found.push_back(DriveEntry{name, static_cast<uint32_t>(it->file_size(e2))});
    }
    return found;
}

long HostDirectoryDrive::free_space(const DriveParts& directory) { return free_space_at(read_path(directory)); }

long HostDirectoryDrive::free_space_at(const fs::path& dir) {
    std::error_code ec;
    auto info = fs::space(dir, ec);
    if (ec) return -1;
    return static_cast<long>(std::min<uintmax_t>(info.available, 0x7FFFFFFF));
}

}  // namespace pc
