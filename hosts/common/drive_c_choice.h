// SPDX-License-Identifier: GPL-2.0-or-later
// What drive C is when a program starts. Started in a directory that holds
// the master disk's files the program opens first, as regular files (the
// development tree's data/master, a copied-out disk set), that directory is
// drive C. Otherwise an installed program uses its installed disks
// (PREFIX/share/korvanto) under the user's own layer ($XDG_DATA_HOME/korvanto,
// made 0700), starting in \MASTER; a start directory that only looks like
// a master disk (a folder "Auto" in a home directory) is named on stderr.
// With no folder for the user's layer (no HOME, a file in the way, a
// read-only home) there is no user layer and one line on stderr says why.
// With neither disk, drive C stays the start directory and the program asks
// for its disk; a one-line message on stderr names the places looked in;
// the set-up also runs in a directory that holds the game program.
#pragma once
#include <string>

namespace host {

// True when dir holds, as regular files (any letter case, links to regular
// files too), the master disk's files that program opens first: the
// editor's menu arrow and picture, the game's logo, car and title picture
// (the set-up runs where the game runs).
bool holds_master_disk(const std::string& dir, const char* program);

// Makes the choice for the program `name` started in the current directory,
// mounts the layers when they are chosen and prints the message when
// nothing is found. Call after the machine is reset.
void choose_drive_c(const char* name, const char* argv0);

}  // namespace host
