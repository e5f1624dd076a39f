// SPDX-License-Identifier: GPL-2.0-or-later
// The DOS file calls: names resolved the DOS way onto the drives
// (pc/drive.h), a handle table, scratch files, directory search and free
// space. Where a name's file lies on the host is each drive's business.
#include "pc/dos_files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <system_error>

#include "pc/drive.h"
#include "pc/host.h"
#include "pc/host_directory_drive.h"
#include "pc/machine_reset.h"
#include "pc/overlay_drive.h"
#include "pc/trace.h"

namespace fs = std::filesystem;

namespace pc {
namespace {

constexpr int first_handle = 5;
constexpr int max_handles = 20;

struct OpenFile {
    std::FILE* file = nullptr;
    std::shared_ptr<Drive> drive;  // the drive it is on, which says how much fits
    std::string dos_name;
    std::string host_path;
    bool written = false;  // created or written: reported in the transcript at close
    uint32_t bytes_written = 0;
};

OpenFile handles[max_handles];

// The scratch files this program made and has not yet renamed or deleted,
// each holding its directory (pc::Host::hold_directory) against another
// program's clean-up. Files written under a scratch name are reported under
// the name they are renamed to, once they are: the transcript lists the
// files a program leaves, not its scratch files.
struct ScratchFile {
    std::string host_path;
    int hold = -1;  // the host's token for the directory held
    bool closed = false;
    uint32_t bytes = 0;
};
std::vector<ScratchFile> scratch_files;

ScratchFile* own_scratch(const std::string& host_path) {
    for (auto& s : scratch_files)
        if (s.host_path == host_path) return &s;
    return nullptr;
}

void forget_scratch(const std::string& host_path) {
    for (auto it = scratch_files.begin(); it != scratch_files.end(); ++it) {
        if (it->host_path != host_path) continue;
        if (host()) host()->release_directory(it->hold);
        scratch_files.erase(it);
        return;
    }
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string last_failure;  // see dos_failure

void note_failure(const fs::path& path, const std::string& why) { last_failure = path.string() + ": " + why; }
void note_failure(const fs::path& path, int error) {
    note_failure(path, error ? std::strerror(error) : "not a regular file");
}

std::map<char, std::shared_ptr<Drive>> drives;  // the mapped drives and those tests put in place
fs::path start_directory;
LayeredDrive layered_drive_c;

fs::path current_directory() {
    if (start_directory.empty()) {
        std::error_code ec;
        start_directory = fs::current_path(ec);
        if (ec) start_directory = "/";
    }
    return start_directory;
}

// Drive C of an installed game: its layers, unless something is mapped there.
bool layered_c() { return !drives.count('C') && overlay::mounted(); }

std::shared_ptr<Drive> drive_named(char letter) {
    auto found = drives.find(letter);
    if (found != drives.end()) return found->second;
    if (letter != 'C') return nullptr;
    // Not kept: the layers are mounted and the start directory is known only once the program starts.
    if (layered_c()) return std::shared_ptr<Drive>(std::shared_ptr<Drive>(), &layered_drive_c);
    // Its root is the root of the drive the program started on: "/" on POSIX, "D:\\" on Windows.
    return std::make_shared<HostDirectoryDrive>(current_directory().root_path(), current_directory());
}

struct Resolved {
    bool ok = false;
    std::shared_ptr<Drive> drive;
    DriveParts parts;  // below the drive's root
    fs::path path;     // where the name's file is read
};

Resolved resolve(const char* name) {
    Resolved r;
    if (!name) return r;
    std::string text = name;
    char letter = 'C';
    if (text.size() >= 2 && text[1] == ':') {
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
        text = text.substr(2);
    }
    r.drive = drive_named(letter);
    if (!r.drive || !r.drive->ready()) return r;
    // A relative name starts in the current directory; ".." stops at the root.
    bool absolute = !text.empty() && (text[0] == '\\' || text[0] == '/');
    if (!absolute) r.parts = r.drive->start_parts();
    size_t i = 0;
    while (i <= text.size()) {
        size_t j = text.find_first_of("\\/", i);
        if (j == std::string::npos) j = text.size();
        std::string part = text.substr(i, j - i);
        if (part == "..") {
            if (!r.parts.empty()) r.parts.pop_back();
        } else if (!part.empty() && part != ".") {
            r.parts.push_back(part);
        }
        i = j + 1;
    }
    r.ok = true;
    r.path = r.drive->read_path(r.parts);
    return r;
}

OpenFile* slot(int handle) {
    int i = handle - first_handle;
    if (i < 0 || i >= max_handles || !handles[i].file) return nullptr;
    return &handles[i];
}

// Writing never goes through a link: a file is created or written in place
// only where it is itself a file (a save renames its scratch file over the
// link, which replaces the link and leaves what it pointed at alone).
bool is_link(const fs::path& path) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(path, ec));
}

// The host may have to fetch the disk first; names are matched again then.
Resolved resolve_wanted(const char* name) {
    Resolved r = resolve(name);
    Host* h = host();
    if (r.ok && h && h->file_wanted(r.path.string())) r = resolve(name);
    return r;
}

int open_with(const char* name, Host::FileOpen how) {
    bool created = how == Host::FileOpen::create || how == Host::FileOpen::create_new;
    bool for_writing = how != Host::FileOpen::read;
    Resolved r = resolve_wanted(name);
    if (!r.ok) return -dos_drive_not_ready;
    int i = 0;
    while (i < max_handles && handles[i].file) ++i;
    if (i == max_handles) return -dos_too_many_open;
    std::error_code ec;
    if (how == Host::FileOpen::create_new && r.drive->exists(r.parts)) return -dos_file_exists;
    if (!created && !fs::is_regular_file(r.path, ec)) return -dos_file_not_found;
    if (created || for_writing) {
        // The drive says where a write goes (on the layered drive: the user's layer).
        fs::path seen = r.path;
        r.path = created ? r.drive->create_path(r.parts) : r.drive->writable_path(r.parts);
        if (r.path.empty()) {
            if (const char* why = r.drive->why_not_writable()) note_failure(seen, why);
            return created ? -dos_path_not_found : -dos_access_denied;
        }
    }
    if ((created || for_writing) && is_link(r.path)) return -dos_access_denied;
    Host* h = host();
    // A scratch file's directory is held from before the file exists, so
    // that no other program's clean-up ever sees it unowned.
    bool scratch = how == Host::FileOpen::create_new && is_scratch_name(name);
    int hold = -1;
    if (scratch && h) h->hold_directory(r.path.parent_path().string(), false, &hold);
    // Only regular files are files, and opening one never waits (the host
    // knows how): a FIFO where a disk file should be is a missing file.
    bool denied = false;
    errno = 0;
    std::FILE* f =
        h ? h->open_regular_file(r.path.string(), how, &denied) : open_checked_file(r.path.string(), how, &denied);
    if (!f) {
        note_failure(r.path, errno);
        if (h) h->release_directory(hold);
        // Another program made the name first.
        if (how == Host::FileOpen::create_new && fs::exists(fs::symlink_status(r.path, ec))) return -dos_file_exists;
        if (denied) return -dos_access_denied;
        return created ? -dos_path_not_found : -dos_file_not_found;
    }
    // What the programs make in the user's own folders is the user's alone.
    if (r.drive->private_files() && created)
        fs::permissions(r.path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
    if (scratch) scratch_files.push_back(ScratchFile{r.path.string(), hold, false, 0});
    std::setvbuf(f, nullptr, _IONBF, 0);  // errors show at the write that causes them
    handles[i] = OpenFile{f, r.drive, name, r.path.string(), created, 0};
    note_activity();
    return first_handle + i;
}

bool wildcard_match(const char* pattern, const char* text) {
    if (*pattern == 0) return *text == 0;
    if (*pattern == '*') {
        for (const char* t = text;; ++t) {
            if (wildcard_match(pattern + 1, t)) return true;
            if (*t == 0) return false;
        }
    }
    if (*text == 0) return false;
    if (*pattern == '?' ||
        std::toupper(static_cast<unsigned char>(*pattern)) == std::toupper(static_cast<unsigned char>(*text)))
        return wildcard_match(pattern + 1, text + 1);
    return false;
}

}  // namespace

void reset_files() {
    for (auto& h : handles) {
        if (h.file) std::fclose(h.file);
        h = OpenFile{};
    }
    drives.clear();
    last_failure.clear();
    for (auto& scratch : scratch_files)
        if (host()) host()->release_directory(scratch.hold);
    scratch_files.clear();
    start_directory.clear();
    overlay::unmount();
}

int dos_open(const char* name, OpenMode mode) {
    return open_with(name, mode == open_read ? Host::FileOpen::read : Host::FileOpen::read_write);
}

int dos_create(const char* name) { return open_with(name, Host::FileOpen::create); }

int dos_create_new(const char* name) { return open_with(name, Host::FileOpen::create_new); }

std::string dos_failure() { return last_failure; }

void dos_report_failure(const char* doing) {
    if (!last_failure.empty()) report_file_problem(std::string(doing) + " " + last_failure);
}

bool is_scratch_name(const char* name) {
    if (!name) return false;
    size_t n = std::strlen(name);
    if (n < 5) return false;
    const char* ext = name + n - 4;
    if (ext[0] != '.' || ext[1] != '$' || !is_digit(ext[2]) || !is_digit(ext[3])) return false;
    char before = ext[-1];
    return before != '\\' && before != '/' && before != ':';  // a stem is there
}

int dos_create_scratch(const char* final_name, char* scratch) {
    std::string text = final_name ? final_name : "";
    size_t dot = text.find_last_of('.');
    size_t cut = text.find_last_of("\\/:");
    std::string stem = dot != std::string::npos && (cut == std::string::npos || dot > cut) ? text.substr(0, dot) : text;
    int result = -dos_file_exists;
    for (int n = 0; n < 100 && result == -dos_file_exists; ++n) {
        std::snprintf(scratch, scratch_name_size, "%s.$%02d", stem.c_str(), n);
        result = dos_create_new(scratch);
    }
    if (result == -dos_file_exists) {
        note_failure(resolve(final_name).path, "every scratch name beside it (.$00 to .$99) is taken");
    } else if (result < 0) {
        // The user asked for the file, not its scratch file: its name in the report.
        size_t colon = last_failure.rfind(": ");
        if (colon != std::string::npos) note_failure(resolve(final_name).path, last_failure.substr(colon + 2));
    }
    return result;
}

int dos_read(int handle, void* buffer, uint16_t count) {
    OpenFile* f = slot(handle);
    if (!f) return -dos_invalid_handle;
    note_activity();
    size_t n = std::fread(buffer, 1, count, f->file);
    if (n < count && std::ferror(f->file)) return -dos_access_denied;
    return static_cast<int>(n);
}

int dos_write(int handle, const void* buffer, uint16_t count) {
    OpenFile* f = slot(handle);
    if (!f) return -dos_invalid_handle;
    note_activity();
    f->written = true;
    if (f->drive->answers_disk_full(f->dos_name)) return -dos_disk_full;
    size_t allowed = f->drive->room_for(count);
    errno = 0;
    size_t n = allowed ? std::fwrite(buffer, 1, allowed, f->file) : 0;
    f->drive->written(n);
    f->bytes_written += static_cast<uint32_t>(n);
    if (n < allowed) note_failure(f->host_path, errno ? errno : ENOSPC);
    if (n < allowed && n == 0) return errno == ENOSPC ? -dos_disk_full : -dos_access_denied;
    return static_cast<int>(n);
}

int dos_commit(int handle) {
    OpenFile* f = slot(handle);
    if (!f) return -dos_invalid_handle;
    if (std::fflush(f->file) != 0) {
        note_failure(f->host_path, errno);
        return errno == ENOSPC ? -dos_disk_full : -dos_access_denied;
    }
    // Committed means on the disk, not in the host's cache: a power cut
    // after a commit and a rename leaves the new file, never an empty one.
    bool full = false;
    Host* h = host();
    if (h && !h->commit_file(f->file, &full)) {
        note_failure(f->host_path, full ? ENOSPC : errno);
        return full ? -dos_disk_full : -dos_access_denied;
    }
    return 0;
}

int dos_close(int handle) {
    OpenFile* f = slot(handle);
    if (!f) return -dos_invalid_handle;
    int rc = std::fclose(f->file);
    if (ScratchFile* scratch = own_scratch(f->host_path)) {
        scratch->closed = true;
        scratch->bytes = f->bytes_written;
    } else if (f->written) {
        trace("write " + pc::quoted(f->dos_name) + " " + std::to_string(f->bytes_written));
    }
    *f = OpenFile{};
    note_activity();
    return rc == 0 ? 0 : -dos_access_denied;
}

int dos_delete(const char* name) {
    Resolved r = resolve(name);
    int result = 0;
    std::error_code ec;
    // Another program's scratch file is deleted only while no program writes
    // scratch files in its directory; this program's own are its to delete.
    int hold = -1;
    bool in_use = false;
    if (r.ok && is_scratch_name(name) && !own_scratch(r.path.string()) && host())
        in_use = !host()->hold_directory(r.path.parent_path().string(), true, &hold);
    if (!r.ok) {
        result = -dos_drive_not_ready;
    } else if (in_use) {
        result = -dos_sharing_violation;
    } else {
        // A scratch file deleted instead of renamed was never a file written.
        forget_scratch(r.path.string());
        result = r.drive->remove(r.parts);
    }
    if (host()) host()->release_directory(hold);
    note_activity();
    trace("delete " + pc::quoted(name ? name : "") + " -> " + std::to_string(result));
    return result;
}

namespace {
// A rename through the host, which knows how its file system behaves.
void rename_host_file(const fs::path& from, const fs::path& to, std::error_code& ec) {
    if (Host* h = host())
        h->rename_file(from.string(), to.string(), &ec);
    else
        fs::rename(from, to, ec);
}
}  // namespace

int dos_rename(const char* from, const char* to) {
    Resolved a = resolve(from), b = resolve(to);
    if (!a.ok || !b.ok) return -dos_drive_not_ready;
    std::error_code ec;
    if (!fs::exists(a.path, ec)) return -dos_file_not_found;
    // The new name where the drive puts a new file (on the layered drive:
    // the user's layer); the file moves there, or is copied and the old
    // name hidden (an installed file, a file onto the layered drive).
    fs::path renamed_to = b.drive->create_path(b.parts);
    if (renamed_to.empty()) return -dos_path_not_found;
    if (a.drive->moves_on_rename(a.path, *b.drive))
        rename_host_file(a.path, renamed_to, ec);
    else
        fs::copy_file(a.path, renamed_to, fs::copy_options::overwrite_existing, ec);
    if (!ec) a.drive->forget_renamed(a.parts);
    // A rename is durable only once the directory that holds the names is
    // on the disk too.
    if (!ec && host()) host()->commit_directory(renamed_to.parent_path().string());
    if (ec) note_failure(renamed_to, ec.message());
    note_activity();
    // A scratch file renamed is the file written; one that failed to take
    // its name stays the program's own until it deletes it.
    ScratchFile* scratch = own_scratch(a.path.string());
    if (scratch && !ec) {
        if (scratch->closed) trace("write " + pc::quoted(to) + " " + std::to_string(scratch->bytes));
        forget_scratch(a.path.string());
    }
    return ec ? -dos_access_denied : 0;
}

int dos_set_attributes(const char* name, uint16_t attributes) {
    Resolved r = resolve(name);
    if (!r.ok) return -dos_drive_not_ready;
    std::error_code ec;
    if (!fs::is_regular_file(r.path, ec)) return -dos_file_not_found;
    Host* h = host();
    if (!h || !h->set_file_attributes(r.path.string(), attributes)) return -dos_access_denied;
    return 0;
}

int dos_find_first(const char* pattern, FindData* data) {
    data->matches.clear();
    data->sizes.clear();
    data->next_index = 0;
    std::string text = pattern ? pattern : "";
    size_t cut = text.find_last_of("\\/:");
    std::string dir_part = cut == std::string::npos ? "" : text.substr(0, cut + 1);
    std::string name_part = cut == std::string::npos ? text : text.substr(cut + 1);
    std::string dir_name = dir_part.empty() ? "." : dir_part;
    if (!dir_part.empty() && dir_part.back() == ':') dir_name = dir_part + ".";
    Resolved r = resolve_wanted(dir_name.c_str());
    if (!r.ok) return -dos_drive_not_ready;
    std::error_code ec;
    std::vector<std::pair<std::string, uint32_t>> found;
    for (const DriveEntry& e : r.drive->list(r.parts))
        if (wildcard_match(name_part.c_str(), e.name.c_str())) found.emplace_back(e.name, e.size);
    // Host directories have no fixed order; a sorted search keeps runs repeatable.
    std::sort(found.begin(), found.end());
    for (auto& [n, s] : found) {
        data->matches.push_back(n);
        data->sizes.push_back(s);
    }
    note_activity();
    return dos_find_next(data);
}

int dos_find_next(FindData* data) {
    if (data->next_index >= data->matches.size()) return -dos_no_more_files;
    const std::string& n = data->matches[data->next_index];
    std::snprintf(data->name, sizeof data->name, "%s", n.c_str());
    data->size = data->sizes[data->next_index];
    ++data->next_index;
    return 0;
}

int dos_current_drive() { return 2; }

int dos_current_dir(int drive, char* buffer64) {
    buffer64[0] = 0;
    if (drive != 0 && drive != 3) return 0;  // other drives: their root
    std::string dir = current_directory().relative_path().string();
    if (layered_c()) {
        dir.clear();
        for (const auto& part : layered_drive_c.start_parts()) dir += (dir.empty() ? "" : "/") + part;
    }
    for (char& c : dir)
        if (c == '/') c = '\\';
    std::snprintf(buffer64, 64, "%s", dir.c_str());
    return 0;
}

long dos_free_space_of(const char* location) {
    std::string dir = location ? location : "";
    if (dir.empty() || dir.back() == ':') dir += ".";
    Resolved r = resolve(dir.c_str());
    if (!r.ok) return -1;
    return r.drive->free_space(r.parts);
}

void bios_disk_reset(int) {}

bool bios_verify_sectors(int drive) {
    auto found = drives.find(static_cast<char>('A' + drive));
    return found != drives.end() && found->second->ready();
}

void map_drive(char letter, const std::string& host_dir) {
    mount_drive(letter, std::make_shared<HostDirectoryDrive>(host_dir, host_dir));
}

void mount_drive(char letter, std::shared_ptr<Drive> drive) {
    drives[static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))] = std::move(drive);
}

std::shared_ptr<Drive> drive_of(char letter) {
    return drive_named(static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
}

std::string resolve_dos_name(const char* name) {
    Resolved r = resolve(name);
    return r.ok ? r.drive->own_path(r.parts).string() : std::string();
}

}  // namespace pc
