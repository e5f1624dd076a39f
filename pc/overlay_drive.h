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

namespace pc::overlay {

// Components below the drive's root, as typed (any letter case).
using Parts = std::vector<std::string>;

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
