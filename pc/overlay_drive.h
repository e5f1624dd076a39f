// SPDX-License-Identifier: GPL-2.0-or-later
// Drive C of an installed game: the user's own layer over the read-only
// installed disks, as DOSBox Staging's overlay mounts do.
//
// A name below the drive's root is looked up first in the user's layer, then
// in the installed layer. Every write goes to the user's layer (a file
// edited in place is copied up first); deleting a file the installed layer
// holds leaves a whiteout, ".wh.NAME" beside where the file would be in the
// user's layer, which lookups and directory searches respect. Names match
// without regard to case in both layers.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "pc/drive.h"

namespace pc::overlay {

// Components below the drive's root, as typed (any letter case).
using Parts = DriveParts;

// Makes dir and the folders above it that are missing, each 0700 (only
// its owner may look in), as the XDG base directory rules ask for the
// user's folders. False when dir is not a directory afterwards.
bool make_private_directories(const std::filesystem::path& dir);

bool mounted();
// An empty user_root: no user's layer (no folder for it); the installed
// disks are read and nothing can be written.
void mount(const std::string& user_root, const std::string& installed_root, const Parts& start,
           std::vector<std::pair<Parts, std::string>> extra_files);
void unmount();
const Parts& start_parts();
const std::filesystem::path& user_root();

// The host file or directory the name shows (the user's copy, else the
// installed one); the user's layer path when neither layer has it.
std::filesystem::path read_path(const Parts& parts);
bool exists(const Parts& parts);
// The place in the user's layer, whether or not anything is there yet.
std::filesystem::path user_path(const Parts& parts);
// Where a new file goes: the user's layer, its directories made, a whiteout
// of the name removed. Empty when the directory does not exist in either layer.
std::filesystem::path create_path(const Parts& parts);
// The user's copy of an existing file, copied up from the installed layer
// when there is none yet. Empty when the file does not exist.
std::filesystem::path writable_path(const Parts& parts);
// Deletes the file from the view: 0, or a negative DOS error.
// A file of the installed layer deleted leaves a whiteout, ".wh.NAME"; its
// name is matched without regard to case, in lookups as in listings.
int remove(const Parts& parts);

struct Entry {
    std::string name;
    uint32_t size;
};
// The ordinary files of the directory as both layers show them together.
std::vector<Entry> list(const Parts& directory);

}  // namespace pc::overlay

namespace pc {

// The layers above as the DOS calls' drive C, while they are mounted.
class LayeredDrive : public Drive {
public:
    bool ready() const override { return true; }
    DriveParts start_parts() const override { return overlay::start_parts(); }
    std::filesystem::path read_path(const DriveParts& parts) override { return overlay::read_path(parts); }
    bool exists(const DriveParts& parts) override { return overlay::exists(parts); }
    std::filesystem::path create_path(const DriveParts& parts) override { return overlay::create_path(parts); }
    std::filesystem::path writable_path(const DriveParts& parts) override { return overlay::writable_path(parts); }
    // A directory is where the programs' files go: the user's layer.
    std::filesystem::path own_path(const DriveParts& parts) override;
    const char* why_not_writable() const override;
    int remove(const DriveParts& parts) override { return overlay::remove(parts); }
    std::vector<DriveEntry> list(const DriveParts& directory) override;
    // Everything written goes to the user's layer: its file system's space.
    long free_space(const DriveParts& directory) override;
    bool private_files() const override { return true; }
    bool copies_in() const override { return true; }
    // Only the user's own copy moves; an installed file is copied and hidden.
    bool moves_on_rename(const std::filesystem::path& from_path, const Drive& to) const override;
    void forget_renamed(const DriveParts& parts) override { overlay::remove(parts); }
};

}  // namespace pc
