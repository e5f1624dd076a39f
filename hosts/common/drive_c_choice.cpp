// SPDX-License-Identifier: GPL-2.0-or-later
// The choice of drive C at start-up.
#include "hosts/common/drive_c_choice.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "hosts/common/user_places.h"
#include "pc/host_names.h"
#include "pc/overlay_drive.h"

namespace fs = std::filesystem;

namespace host {
namespace {

// The files the programs read from the master disk by their bare names.
const char* const master_disk_files[] = {"menu1",   "menu2",    "qmenu", "krv48", "west.map", "logo.dat",
                                         "car.pic", "exit.pic", "arrow", "auto",  "nsew.pic"};
// The installed programs, seen in \MASTER as they were on the master disk
// (the set-up program checks that the game is there).
const char* const programs[] = {"korvplay", "korvplay-free", "quizmake", "korvset"};

// The master disk's files a program opens first: a start directory is its
// master disk only when it holds all of them. The set-up opens no file of
// the disk; it runs where the game runs.
struct FirstFiles {
    const char* program;
    const char* files[3];
};
const FirstFiles first_files[] = {
    {"quizmake", {"arrow", "qmenu", nullptr}},
};
const char* const game_first_files[] = {"logo.dat", "auto", "car.pic"};

// The entry of dir named like name (any letter case), when it is a regular
// file or a link to one.
bool has_regular_file(const std::string& dir, const char* name) {
    std::string found = pc::find_host_entry(dir, name);
    std::error_code ec;
    return !found.empty() && fs::is_regular_file(fs::path(dir) / found, ec);
}

// An entry of dir named like a file of the master disk, of any kind.
std::string master_disk_name_in(const std::string& dir) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        for (const char* file : master_disk_files)
            if (pc::same_letters(name, file)) return name;
    }
    return "";
}

// The folder for the user's own files, made (0700) when it is missing; ""
// with one line on stderr when there is none to have.
std::string user_folder(const char* name) {
    std::string user = user_data_directory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (user.empty()) {
        std::fprintf(stderr, "%s: no folder for your own question sets: neither XDG_DATA_HOME nor HOME is set\n", name);
        return "";
    }
    std::error_code ec;
    if (!pc::overlay::make_private_directories(user)) {
        // The reason is the first folder on the way that cannot be there.
        std::string why = "cannot make it";
        for (fs::path p = user; !p.empty() && p != p.parent_path(); p = p.parent_path()) {
            fs::file_status st = fs::status(p, ec);
            if (fs::exists(st)) {
                why = fs::is_directory(st) ? p.string() + " cannot be written" : p.string() + " is not a folder";
                break;
            }
        }
        std::fprintf(stderr, "%s: no folder for your own question sets at %s: %s\n", name, user.c_str(), why.c_str());
        return "";
    }
    return user;
}

}  // namespace

bool holds_master_disk(const std::string& dir, const char* program) {
    for (const FirstFiles& f : first_files) {
        if (std::strcmp(f.program, program) != 0) continue;
        for (const char* file : f.files)
            if (file && !has_regular_file(dir, file)) return false;
        return true;
    }
    for (const char* file : game_first_files)
        if (!has_regular_file(dir, file)) return false;
    return true;
}

void choose_drive_c(const char* name, const char* argv0) {
    std::error_code ec;
    std::string here = fs::current_path(ec).string();
    if (holds_master_disk(here, name)) return;
    std::string executable = executable_path(argv0);
    std::string installed = installed_disks_for(executable);
    bool setup = std::strcmp(name, "korvset") == 0;
    if (installed.empty()) {
        // The set-up runs beside the game program.
        if (setup && has_regular_file(here, "korvplay")) return;
        std::string expected = executable.empty()
                                   ? std::string("PREFIX/share/korvanto")
                                   : (fs::path(executable).parent_path().parent_path() / "share/korvanto").string();
        std::fprintf(stderr, "%s: no master disk in %s and no installed disks in %s\n", name, here.c_str(),
                     expected.c_str());
        return;
    }
    // Something here looks like the master disk but is not: say which disks are used.
    std::string lookalike = master_disk_name_in(here);
    if (!lookalike.empty())
        std::fprintf(stderr, "%s: %s is not a master disk (%s alone is not one); using the installed disks in %s\n",
                     name, here.c_str(), lookalike.c_str(), installed.c_str());
    std::vector<std::pair<pc::overlay::Parts, std::string>> extras;
    fs::path bin = fs::path(executable).parent_path();
    for (const char* program : programs) extras.push_back({{"master", program}, (bin / program).string()});
    pc::overlay::mount(user_folder(name), installed, {"master"}, std::move(extras));
}

}  // namespace host
