// SPDX-License-Identifier: GPL-2.0-or-later
// The two layers of an installed game's drive C.
#include "pc/overlay_drive.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <map>
#include <system_error>

#include "pc/host.h"
#include "pc/host_names.h"

namespace fs = std::filesystem;

namespace pc::overlay {
namespace {

const char whiteout_prefix[] = ".wh.";

bool active = false;
fs::path user_layer;
fs::path installed_layer;
Parts start;
std::vector<std::pair<Parts, std::string>> extras;

std::string upper_case(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The path of parts in one layer, each component matched without regard to
// case; components not found keep the spelling of `spelling` (or as typed).
fs::path in_layer(const fs::path& root, const Parts& parts, const Parts* spelling = nullptr) {
    fs::path p = root;
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string found = find_host_entry(p, parts[i]);
        if (found.empty()) found = spelling && i < spelling->size() ? (*spelling)[i] : parts[i];
        p /= found;
    }
    return p;
}

// The spelling the installed layer gives each component, so that a copy in
// the user's layer is named as the file it shadows.
Parts installed_spelling(const Parts& parts) {
    Parts out;
    fs::path p = installed_layer;
    for (const auto& part : parts) {
        std::string found = find_host_entry(p, part);
        out.push_back(found.empty() ? part : found);
        p /= out.back();
    }
    return out;
}

// Where a new whiteout of parts goes.
fs::path whiteout_of(const Parts& parts) {
    Parts dir(parts.begin(), parts.end() - 1);
    return in_layer(user_layer, dir, nullptr) / (whiteout_prefix + upper_case(parts.back()));
}

// The whiteout the user's layer holds for parts, its name in any letter
// case as the listing matches it too; empty when there is none.
fs::path existing_whiteout(const Parts& parts) {
    if (parts.empty() || user_layer.empty()) return {};
    fs::path dir = whiteout_of(parts).parent_path();
    std::string found = find_host_entry(dir, whiteout_prefix + upper_case(parts.back()));
    return found.empty() ? fs::path() : dir / found;
}

bool whited_out(const Parts& parts) { return !existing_whiteout(parts).empty(); }

bool present(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

bool installed_has(const Parts& parts, fs::path* where) {
    fs::path p = in_layer(installed_layer, parts);
    if (present(p)) {
        *where = p;
        return true;
    }
    for (const auto& [extra, host] : extras) {
        if (extra.size() != parts.size()) continue;
        bool same = true;
        for (size_t i = 0; same && i < parts.size(); ++i) same = same_letters(extra[i], parts[i]);
        if (same && present(host)) {
            *where = host;
            return true;
        }
    }
    return false;
}

std::FILE* open_on_host(const fs::path& path, Host::FileOpen how) {
    bool denied = false;
    Host* h = host();
    return h ? h->open_regular_file(path.string(), how, &denied) : open_checked_file(path.string(), how, &denied);
}

std::string reason(int error) { return std::error_code(error, std::generic_category()).message(); }

// The installed file copied to target as a save is made: into a scratch
// file of its own beside target, committed to the disk, then renamed. A
// full disk or a killed program leaves no part of a copy under the name.
bool copy_whole(const fs::path& from, const fs::path& target, std::string* why) {
    Host* h = host();
    std::FILE* in = open_on_host(from, Host::FileOpen::read);
    if (!in) {
        *why = reason(errno ? errno : ENOENT);
        return false;
    }
    fs::path scratch;
    std::FILE* out = nullptr;
    int hold = -1;
    if (h) h->hold_directory(target.parent_path().string(), false, &hold);
    std::error_code ec;
    for (int n = 0; n < 100 && !out; ++n) {
        char ext[8];
        std::snprintf(ext, sizeof ext, ".$%02d", n);
        scratch = target.parent_path() / (target.stem().string() + ext);
        if (fs::exists(fs::symlink_status(scratch, ec))) continue;
        errno = 0;
        out = open_on_host(scratch, Host::FileOpen::create_new);
        if (!out && !fs::exists(fs::symlink_status(scratch, ec))) break;  // not a name taken: a real failure
    }
    bool ok = out != nullptr;
    int error = ok ? 0 : (errno ? errno : EACCES);
    char buffer[16384];
    while (ok) {
        size_t n = std::fread(buffer, 1, sizeof buffer, in);
        if (n == 0) {
            if (std::ferror(in)) ok = false, error = EIO;
            break;
        }
        errno = 0;
        if (std::fwrite(buffer, 1, n, out) != n) ok = false, error = errno ? errno : ENOSPC;
    }
    std::fclose(in);
    if (ok) {
        bool full = false;
        errno = 0;
        if (std::fflush(out) != 0 || (h && !h->commit_file(out, &full)))
            ok = false, error = full ? ENOSPC : (errno ? errno : EIO);
    }
    if (out && std::fclose(out) != 0 && ok) ok = false, error = errno ? errno : EIO;
    // The copy is the user's own: writable whatever the installed file's mode, and private.
    if (ok) fs::permissions(scratch, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
    if (ok) {
        fs::rename(scratch, target, ec);
        if (ec) ok = false, error = ec.value();
    }
    if (!ok && out) fs::remove(scratch, ec);
    if (ok && h) h->commit_directory(target.parent_path().string());
    if (h) h->release_directory(hold);
    if (!ok) *why = reason(error);
    return ok;
}

bool is_link(const fs::path& p) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(p, ec));
}

bool is_directory_in_view(const Parts& parts) {
    std::error_code ec;
    if (parts.empty()) return true;
    if (!user_layer.empty() && fs::is_directory(in_layer(user_layer, parts), ec)) return true;
    return !whited_out(parts) && fs::is_directory(in_layer(installed_layer, parts), ec);
}

}  // namespace

bool make_private_directories(const fs::path& dir) {
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return true;
    if (dir.empty() || dir == dir.parent_path() || !make_private_directories(dir.parent_path())) return false;
    if (!fs::create_directory(dir, ec) && !fs::is_directory(dir, ec)) return false;
    // The XDG base directory rules: folders made for the user are the user's alone.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
    return true;
}

bool mounted() { return active; }

void mount(const std::string& user_root_dir, const std::string& installed_root, const Parts& start_dir,
           std::vector<std::pair<Parts, std::string>> extra_files) {
    active = true;
    user_layer = user_root_dir;
    installed_layer = installed_root;
    start = start_dir;
    extras = std::move(extra_files);
}

void unmount() {
    active = false;
    user_layer.clear();
    installed_layer.clear();
    start.clear();
    extras.clear();
}

const Parts& start_parts() { return start; }
const fs::path& user_root() { return user_layer; }

fs::path read_path(const Parts& parts) {
    // Without a user's layer the installed one is all there is.
    if (user_layer.empty()) {
        fs::path theirs;
        return installed_has(parts, &theirs) ? theirs : in_layer(installed_layer, parts);
    }
    fs::path mine = in_layer(user_layer, parts);
    if (present(mine)) return mine;
    fs::path theirs;
    if (!whited_out(parts) && installed_has(parts, &theirs)) return theirs;
    return mine;
}

bool exists(const Parts& parts) { return present(read_path(parts)); }

fs::path user_path(const Parts& parts) { return user_layer.empty() ? fs::path() : in_layer(user_layer, parts); }

fs::path create_path(const Parts& parts) {
    if (parts.empty() || user_layer.empty()) return {};
    Parts dir(parts.begin(), parts.end() - 1);
    if (!is_directory_in_view(dir)) return {};
    Parts spelling = installed_spelling(parts);
    fs::path target = in_layer(user_layer, parts, &spelling);
    std::error_code ec;
    make_private_directories(target.parent_path());
    for (fs::path mark = existing_whiteout(parts); !mark.empty() && fs::remove(mark, ec);)
        mark = existing_whiteout(parts);
    return target;
}

fs::path writable_path(const Parts& parts) {
    if (user_layer.empty()) return {};
    fs::path mine = in_layer(user_layer, parts);
    // Nothing is written through a link in the user's layer: it could lead
    // anywhere, into the installed tree too.
    if (is_link(mine)) return {};
    if (present(mine)) return mine;
    fs::path theirs;
    if (whited_out(parts) || !installed_has(parts, &theirs)) return {};
    fs::path target = create_path(parts);
    if (target.empty() || is_link(target)) return {};
    std::string why;
    if (!copy_whole(theirs, target, &why)) {
        if (host())
            host()->report_file_problem("cannot copy " + theirs.string() + " to " + target.string() + ": " + why);
        return {};
    }
    return target;
}

int remove(const Parts& parts) {
    constexpr int file_not_found = 2, access_denied = 5;
    if (parts.empty()) return -file_not_found;
    std::error_code ec;
    if (user_layer.empty()) return exists(parts) ? -access_denied : -file_not_found;
    fs::path mine = in_layer(user_layer, parts);
    bool had_mine = fs::is_regular_file(mine, ec);
    fs::path theirs;
    bool had_theirs = !whited_out(parts) && installed_has(parts, &theirs) && fs::is_regular_file(theirs, ec);
    if (!had_mine && !had_theirs) return -file_not_found;
    if (had_mine && (!fs::remove(mine, ec) || ec)) return -access_denied;
    if (had_theirs) {
        fs::path mark = whiteout_of(parts);
        make_private_directories(mark.parent_path());
        std::ofstream out(mark, std::ios::binary);
        if (!out) return -access_denied;
    }
    return 0;
}

std::vector<Entry> list(const Parts& directory) {
    std::map<std::string, Entry> by_name;  // keyed by the upper-case name: the user's entry wins
    std::vector<std::string> hidden;
    auto take = [&](const fs::path& dir, bool mine) {
        std::error_code ec;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            std::string name = it->path().filename().string();
            if (mine && upper_case(name).rfind(upper_case(whiteout_prefix), 0) == 0) {
                hidden.push_back(upper_case(name.substr(sizeof whiteout_prefix - 1)));
                continue;
            }
            std::error_code e2;
            if (name.empty() || name[0] == '.' || !it->is_regular_file(e2)) continue;
            std::string key = upper_case(name);
            if (by_name.count(key)) continue;
            if (!mine && std::find(hidden.begin(), hidden.end(), key) != hidden.end()) continue;
            by_name[key] = Entry{name, static_cast<uint32_t>(it->file_size(e2))};
        }
    };
    if (!user_layer.empty()) take(in_layer(user_layer, directory), true);
    if (!whited_out(directory)) take(in_layer(installed_layer, directory), false);
    std::vector<Entry> out;
    for (auto& [key, entry] : by_name) out.push_back(entry);
    return out;
}

}  // namespace pc::overlay

namespace pc {

fs::path LayeredDrive::own_path(const DriveParts& parts) {
    std::error_code ec;
    fs::path path = overlay::read_path(parts);
    // Without a user's layer there is none: the directory as it is seen,
    // where writing then fails.
    return fs::is_directory(path, ec) && !overlay::user_root().empty() ? overlay::user_path(parts) : path;
}

const char* LayeredDrive::why_not_writable() const {
    return overlay::user_root().empty() ? "there is no folder for your own files" : nullptr;
}

std::vector<DriveEntry> LayeredDrive::list(const DriveParts& directory) {
    std::vector<DriveEntry> out;
    for (const auto& e : overlay::list(directory)) out.push_back(DriveEntry{e.name, e.size});
    return out;
}

long LayeredDrive::free_space(const DriveParts&) {
    overlay::make_private_directories(overlay::user_root());
    std::error_code ec;
    auto info = fs::space(overlay::user_root(), ec);
    if (ec) return -1;
    return static_cast<long>(std::min<uintmax_t>(info.available, 0x7FFFFFFF));
}

bool LayeredDrive::moves_on_rename(const fs::path& from_path, const Drive&) const {
    const fs::path& user = overlay::user_root();
    return !user.empty() && from_path.string().rfind(user.string() + "/", 0) == 0;
}

}  // namespace pc
