// SPDX-License-Identifier: GPL-2.0-or-later
// DOS file services (interrupt 21h) on the host's file system.
//
// Names are DOS names: "\" and "/" both separate directories, letters match
// without regard to case (ABC.QST, abc.qst and Abc.Qst are one file), an
// optional drive letter and colon comes first. Drive C is the host's file
// system: a relative name is relative to the directory the program was
// started in, a name starting with "\" is relative to the host's root. Any
// other drive is a directory mapped by the host (KORVANTO_DRIVE_B=/some/dir);
// an unmapped drive is not ready. ".." never climbs above a mapped drive's
// directory. Only regular files are files; reading follows a link to one
// wherever it leads, and writing never goes through a link.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pc {

// DOS error codes returned (negated) by the calls below.
enum DosError : int {
    dos_ok = 0,
    dos_file_not_found = 2,
    dos_path_not_found = 3,
    dos_too_many_open = 4,
    dos_access_denied = 5,
    dos_invalid_handle = 6,
    dos_invalid_drive = 15,
    dos_no_more_files = 18,  // a directory search has found every match
    dos_write_protect = 19,
    dos_sharing_violation = 32,  // the file belongs to another running program
    dos_drive_not_ready = 21,
    dos_disk_full = 39,  // reported by hosts whose file system says so instead of a short write
    dos_file_exists = 80,
};

enum OpenMode : int { open_read = 0, open_write = 1, open_read_write = 2 };

// Each returns a handle (>= 5, like DOS after the standard handles) or a
// negative DosError. A file is never created by dos_open.
int dos_open(const char* name, OpenMode mode);
int dos_create(const char* name);      // create or truncate, read/write
int dos_create_new(const char* name);  // function 5Bh: only where no file is (else -dos_file_exists)

// Scratch files, for writing a file whole: the new bytes go to a scratch
// file beside the file they are for, which is then renamed over it. As with
// function 5Ah every save gets a file of its own, made with dos_create_new:
// the final name's stem (all before its last dot) with the extension "$"
// and two digits, the first of $00 .. $99 that is free ("MAPS.QST" ->
// "MAPS.$00"). scratch receives the name made (at least 72 bytes). Until it
// is renamed or deleted, a scratch file belongs to the program that made
// it: another program's dos_delete of it is refused with
// dos_sharing_violation, as DOS with SHARE refuses to delete a file in use,
// so that a start-up clean-up removes only scratch files nobody is writing.
inline constexpr int scratch_name_size = 72;
int dos_create_scratch(const char* final_name, char* scratch);
// True for a name (its last part) of the scratch pattern above.
bool is_scratch_name(const char* name);

// Function 59h, extended error information, in the host's words: the host
// path of the last file call that failed and why ("/games/define.kvd: Is a
// directory"); empty when none has failed.
std::string dos_failure();
// Tells the user on the host's error output: "DOING " and dos_failure(),
// when a call has failed (a program's words for what went wrong are its own).
void dos_report_failure(const char* doing);
int dos_read(int handle, void* buffer, uint16_t count);         // bytes read or -error
int dos_write(int handle, const void* buffer, uint16_t count);  // bytes written (short when the disk is full) or -error
int dos_commit(int handle);                                     // function 68h: flush to the disk
int dos_close(int handle);                                      // 0 or -error
int dos_delete(const char* name);                               // 0 or -error
int dos_rename(const char* from, const char* to);               // replaces an existing "to"; 0 or -error

// Function 43h, subfunction 01h: sets a file's attributes; 0 or -error. The
// host carries them out as far as its file system knows them. Beside the DOS
// bits the virtual PC has one of its own for the set-up's launchers:
// attribute_runnable asks for a file the real machine's shell may start (the
// run bit on POSIX systems).
inline constexpr uint16_t attribute_read_only = 0x01;
inline constexpr uint16_t attribute_archive = 0x20;
inline constexpr uint16_t attribute_runnable = 0x80;
int dos_set_attributes(const char* name, uint16_t attributes);

// Directory search (functions 4Eh / 4Fh) with ordinary attributes only.
struct FindData {
    char name[64];  // the name as stored on the host (no directory part)
    uint32_t size;
    // the search itself: the matching names, sorted, and how far it got
    std::vector<std::string> matches;
    std::vector<uint32_t> sizes;
    size_t next_index = 0;
};
int dos_find_first(const char* pattern, FindData* data);  // 0 or -error (-dos_no_more_files at the end)
int dos_find_next(FindData* data);

int dos_current_drive();  // 0 = A, 2 = C
// The current directory of a drive (0 = default, 1 = A, ...) without drive
// letter and leading backslash; empty for the root.
int dos_current_dir(int drive, char* buffer64);
// The free space where a location (a drive and directory, "" for the current
// directory) lies. On DOS that is its drive's; here a directory of drive C may
// be on another file system than the start directory, so it is asked there.
long dos_free_space_of(const char* location);

// Disk BIOS (interrupt 13h) for floppy drives 0 and 1.
void bios_disk_reset(int drive);
bool bios_verify_sectors(int drive);  // false when the drive holds no readable disk

// Hosts: a host directory as a drive (pc/drive.h has the drives themselves).
void map_drive(char letter, const std::string& host_dir);

// The host path a DOS name resolves to (for tools and tests); empty when
// the drive is not ready.
std::string resolve_dos_name(const char* name);

}  // namespace pc
