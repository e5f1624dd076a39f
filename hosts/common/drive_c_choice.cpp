// SPDX-License-Identifier: GPL-2.0-or-later
// The choice of drive C at start-up.
#include "hosts/common/drive_c_choice.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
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

}  // namespace

bool holds_master_disk(const std::string& dir, bool game_program_counts) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        for (const char* file : master_disk_files)
            if (pc::same_letters(name, file)) return true;
        if (game_program_counts && pc::same_letters(name, "korvplay")) return true;
    }
    return false;
}

void choose_drive_c(const char* name, const char* argv0) {
    std::error_code ec;
    std::string here = fs::current_path(ec).string();
    if (holds_master_disk(here, false)) return;
    std::string executable = executable_path(argv0);
    std::string installed = installed_disks_for(executable);
    if (installed.empty()) {
        if (holds_master_disk(here, true)) return;
        std::string expected = executable.empty()
                                   ? std::string("PREFIX/share/korvanto")
                                   : (fs::path(executable).parent_path().parent_path() / "share/korvanto").string();
        std::fprintf(stderr, "%s: no master disk in %s and no installed disks in %s\n", name, here.c_str(),
                     expected.c_str());
        return;
    }
    std::string user = user_data_directory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    std::vector<std::pair<pc::overlay::Parts, std::string>> extras;
    fs::path bin = fs::path(executable).parent_path();
    for (const char* program : programs) extras.push_back({{"master", program}, (bin / program).string()});
    pc::overlay::mount(user, installed, {"master"}, std::move(extras));
}

}  // namespace host
