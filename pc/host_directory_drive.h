// SPDX-License-Identifier: GPL-2.0-or-later
// A drive that is a directory of the host: drive C on the host's own file
// system (its root "/", the start directory as the current directory) or a
// directory mapped to a drive letter (KORVANTO_DRIVE_B=/some/dir), whose
// current directory is its root. A name stays below the root (".." stops
// there); each component is matched without regard to letter case, and a
// link in it is followed wherever it leads, as every program reads through
// links: a disk made of links to the installed files is a whole disk.
#pragma once
#include <filesystem>

#include "pc/drive.h"

namespace pc {

class HostDirectoryDrive : public Drive {
public:
    HostDirectoryDrive(std::filesystem::path root, std::filesystem::path start);

    bool ready() const override;
    DriveParts start_parts() const override;
    std::filesystem::path read_path(const DriveParts& parts) override;
    bool exists(const DriveParts& parts) override;
    std::filesystem::path create_path(const DriveParts& parts) override { return read_path(parts); }
    std::filesystem::path writable_path(const DriveParts& parts) override { return read_path(parts); }
    int remove(const DriveParts& parts) override;
    std::vector<DriveEntry> list(const DriveParts& directory) override;
    long free_space(const DriveParts& directory) override;

protected:
    // The free space of the file system that holds the host directory.
    virtual long free_space_at(const std::filesystem::path& dir);
    // A file of this many bytes was deleted.
    virtual void freed(uintmax_t bytes) { (void)bytes; }

private:
    std::filesystem::path root_;
    std::filesystem::path start_;
    DriveParts start_parts_;
};

}  // namespace pc
