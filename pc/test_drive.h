// SPDX-License-Identifier: GPL-2.0-or-later
// A drive for tests: another drive's files, with answers of its own where
// a test cannot make the host's file system give them - a fixed free space
// that writes use up and deletes give back, a probe that answers the
// free-space questions (and shows which host directory was asked), and a
// file whose writes are answered "disk full" at once, as some systems do.
//
//   pc::mount_drive('C', std::make_shared<pc::TestDrive>(pc::drive_of('C'), answers));
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "pc/drive.h"

namespace pc {

struct TestDriveAnswers {
    long free_bytes = -1;  // -1: ask the drive (or the probe)
    // Answers the free space of the host directory the drive would ask about.
    std::function<long(const std::string& host_dir)> probe;
    std::string disk_full_name;  // the last part of a DOS name, letters in any case
};

class TestDrive : public Drive {
public:
    TestDrive(std::shared_ptr<Drive> inner, TestDriveAnswers answers);

    bool ready() const override { return inner_->ready(); }
    DriveParts start_parts() const override { return inner_->start_parts(); }
    std::filesystem::path read_path(const DriveParts& parts) override { return inner_->read_path(parts); }
    bool exists(const DriveParts& parts) override { return inner_->exists(parts); }
    std::filesystem::path create_path(const DriveParts& parts) override { return inner_->create_path(parts); }
    std::filesystem::path writable_path(const DriveParts& parts) override { return inner_->writable_path(parts); }
    std::filesystem::path own_path(const DriveParts& parts) override { return inner_->own_path(parts); }
    const char* why_not_writable() const override { return inner_->why_not_writable(); }
    int remove(const DriveParts& parts) override;
    std::vector<DriveEntry> list(const DriveParts& directory) override { return inner_->list(directory); }
    long free_space(const DriveParts& directory) override;
    bool private_files() const override { return inner_->private_files(); }
    bool copies_in() const override { return inner_->copies_in(); }
    bool moves_on_rename(const std::filesystem::path& from_path, const Drive& to) const override {
        return inner_->moves_on_rename(from_path, to);
    }
    void forget_renamed(const DriveParts& parts) override { inner_->forget_renamed(parts); }
    size_t room_for(size_t count) override;
    void written(size_t bytes) override;
    bool answers_disk_full(const std::string& dos_name) const override;

private:
    std::shared_ptr<Drive> inner_;
    TestDriveAnswers answers_;
};

}  // namespace pc
