// SPDX-License-Identifier: GPL-2.0-or-later
// The tests' drive.
#include "pc/test_drive.h"

#include <system_error>
#include <utility>

#include "pc/host_names.h"

namespace fs = std::filesystem;

namespace pc {

TestDrive::TestDrive(std::shared_ptr<Drive> inner, TestDriveAnswers answers)
    : inner_(std::move(inner)), answers_(std::move(answers)) {}

int TestDrive::remove(const DriveParts& parts) {
    std::error_code ec;
    auto size = fs::file_size(inner_->read_path(parts), ec);
    int result = inner_->remove(parts);
    // Deleting makes room on a disk of a fixed size.
    if (result == 0 && !ec && answers_.free_bytes >= 0) answers_.free_bytes += static_cast<long>(size);
    return result;
}

long TestDrive::free_space(const DriveParts& directory) {
    if (answers_.free_bytes >= 0) return answers_.free_bytes;
    if (answers_.probe) return answers_.probe(inner_->read_path(directory).string());
    return inner_->free_space(directory);
}

size_t TestDrive::room_for(size_t count) {
    if (answers_.free_bytes >= 0 && static_cast<long>(count) > answers_.free_bytes)
        return static_cast<size_t>(answers_.free_bytes);
    return inner_->room_for(count);
}

void TestDrive::written(size_t bytes) {
    if (answers_.free_bytes >= 0) answers_.free_bytes -= static_cast<long>(bytes);
    inner_->written(bytes);
}

bool TestDrive::answers_disk_full(const std::string& dos_name) const {
    if (answers_.disk_full_name.empty()) return inner_->answers_disk_full(dos_name);
    size_t cut = dos_name.find_last_of("\\/:");
    return same_letters(cut == std::string::npos ? dos_name : dos_name.substr(cut + 1), answers_.disk_full_name);
}

}  // namespace pc
