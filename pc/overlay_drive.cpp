// SPDX-License-Identifier: GPL-2.0-or-later
// The two layers of an installed game's drive C.
#include "pc/overlay_drive.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <system_error>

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

fs::path whiteout_of(const Parts& parts) {
    Parts dir(parts.begin(), parts.end() - 1);
    return in_layer(user_layer, dir, nullptr) / (whiteout_prefix + upper_case(parts.back()));
}

bool whited_out(const Parts& parts) {
    if (parts.empty()) return false;
    std::error_code ec;
    return fs::exists(whiteout_of(parts), ec);
}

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

bool is_directory_in_view(const Parts& parts) {
    std::error_code ec;
    if (parts.empty()) return true;
    if (fs::is_directory(in_layer(user_layer, parts), ec)) return true;
    return !whited_out(parts) && fs::is_directory(in_layer(installed_layer, parts), ec);
}

}  // namespace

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
    fs::path mine = in_layer(user_layer, parts);
    if (present(mine)) return mine;
    fs::path theirs;
    if (!whited_out(parts) && installed_has(parts, &theirs)) return theirs;
    return mine;
}

bool exists(const Parts& parts) { return present(read_path(parts)); }

fs::path user_path(const Parts& parts) { return in_layer(user_layer, parts); }

fs::path create_path(const Parts& parts) {
    if (parts.empty() || user_layer.empty()) return {};
    Parts dir(parts.begin(), parts.end() - 1);
    if (!is_directory_in_view(dir)) return {};
    Parts spelling = installed_spelling(parts);
    fs::path target = in_layer(user_layer, parts, &spelling);
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    fs::remove(whiteout_of(parts), ec);
    return target;
}

fs::path writable_path(const Parts& parts) {
    fs::path mine = in_layer(user_layer, parts);
    if (present(mine)) return mine;
    fs::path theirs;
    if (whited_out(parts) || !installed_has(parts, &theirs)) return {};
    fs::path target = create_path(parts);
    if (target.empty()) return {};
    std::error_code ec;
    fs::copy_file(theirs, target, fs::copy_options::overwrite_existing, ec);
    if (ec) return {};
    // The copy is the user's own: writable whatever the installed file's mode.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    return target;
}

int remove(const Parts& parts) {
    constexpr int file_not_found = 2, access_denied = 5;
    if (parts.empty()) return -file_not_found;
    std::error_code ec;
    fs::path mine = in_layer(user_layer, parts);
    bool had_mine = fs::is_regular_file(mine, ec);
    fs::path theirs;
    bool had_theirs = !whited_out(parts) && installed_has(parts, &theirs) && fs::is_regular_file(theirs, ec);
    if (!had_mine && !had_theirs) return -file_not_found;
    if (had_mine && (!fs::remove(mine, ec) || ec)) return -access_denied;
    if (had_theirs) {
        fs::path mark = whiteout_of(parts);
        fs::create_directories(mark.parent_path(), ec);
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
            if (mine && name.rfind(whiteout_prefix, 0) == 0) {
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
