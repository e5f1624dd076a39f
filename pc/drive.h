// SPDX-License-Identifier: GPL-2.0-or-later
// One drive of the virtual PC, as the DOS calls (pc/dos_files.cpp) see it:
// where the names below its root lie on the host, and how a file on it is
// made, removed and listed and how much room there is. The DOS rules
// themselves (names, handles, errors) are the DOS calls'; each kind of
// drive is a file of its own: a host directory (host_directory_drive.h),
// the installed game's layered drive C (overlay_drive.h) and a drive for
// tests that answers with figures of its own (test_drive.h).
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace pc {

// Components below a drive's root, as typed (any letter case).
using DriveParts = std::vector<std::string>;

struct DriveEntry {
    std::string name;
    uint32_t size;
};

class Drive {
public:
    virtual ~Drive() = default;
    // A drive that is not ready has no names at all.
    virtual bool ready() const = 0;
    // Where a relative name starts: the current directory below the root.
    virtual DriveParts start_parts() const = 0;
    // The host file or directory a name shows (for reading); where it would
    // be when there is none.
    virtual std::filesystem::path read_path(const DriveParts& parts) = 0;
    // Anything by that name, a link or a file of another kind included.
    virtual bool exists(const DriveParts& parts) = 0;
    // Where a new file of that name goes; empty when its directory is missing.
    virtual std::filesystem::path create_path(const DriveParts& parts) = 0;
    // The file to write in place; empty when there is none to write.
    virtual std::filesystem::path writable_path(const DriveParts& parts) = 0;
    // The place where the programs' own files of that name go, for the
    // launchers and for tools (resolve_dos_name).
    virtual std::filesystem::path own_path(const DriveParts& parts) { return read_path(parts); }
    // Why a write has no place at all on this drive, for the user; null when
    // it is only that the name's directory is missing.
    virtual const char* why_not_writable() const { return nullptr; }
    // Deletes the file: 0, or a negative DOS error.
    virtual int remove(const DriveParts& parts) = 0;
    // The ordinary files of a directory (a link counts as what it leads to).
    virtual std::vector<DriveEntry> list(const DriveParts& directory) = 0;
    // Bytes free where files of that directory are written, or -1.
    virtual long free_space(const DriveParts& directory) = 0;
    // The files it makes are its user's alone (owner read and write only).
    virtual bool private_files() const { return false; }
    // Files renamed onto this drive are copied in, never moved.
    virtual bool copies_in() const { return false; }
    // A rename of the file at from_path to a name on drive `to` moves it when
    // true; otherwise the file is copied to its new name.
    virtual bool moves_on_rename(const std::filesystem::path& from_path, const Drive& to) const {
        (void)from_path;
        return !to.copies_in();
    }
    // After a rename from this drive: the old name gone from the view.
    virtual void forget_renamed(const DriveParts& parts) { (void)parts; }

    // Writes: how many of count bytes fit, what was written, and whether a
    // write to the file of that DOS name is answered "disk full" at once.
    virtual size_t room_for(size_t count) { return count; }
    virtual void written(size_t bytes) { (void)bytes; }
    virtual bool answers_disk_full(const std::string& dos_name) const {
        (void)dos_name;
        return false;
    }
};

// The drive a letter names now: a mapped one, else for C the installed
// game's layers when they are mounted or the host's own file system; null
// for a letter with no drive.
std::shared_ptr<Drive> drive_of(char letter);
// Puts a drive in the letter's place until the machine is reset (the
// hosts' map_drive puts a host directory there; tests a TestDrive).
void mount_drive(char letter, std::shared_ptr<Drive> drive);

}  // namespace pc
