// SPDX-License-Identifier: GPL-2.0-or-later
// What drive C is when a program starts. Started in a directory that holds
// the master disk's files (the development tree's data/master, a copied-out
// disk set), that directory is drive C. Otherwise an installed program uses
// its installed disks (PREFIX/share/korvanto) under the user's own layer
// ($XDG_DATA_HOME/korvanto), starting in \MASTER. With neither, drive C
// stays the start directory and the program asks for its disk; a one-line
// message on stderr names the places looked in.
#pragma once
#include <string>

namespace host {

// True when dir holds one of the master disk's own files (any letter case);
// with game_program_counts, the game program korvplay counts as one (the
// set-up program runs beside the game).
bool holds_master_disk(const std::string& dir, bool game_program_counts);

// Makes the choice for the program `name` started in the current directory,
// mounts the layers when they are chosen and prints the message when
// nothing is found. Call after the machine is reset.
void choose_drive_c(const char* name, const char* argv0);

}  // namespace host
