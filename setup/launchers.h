// SPDX-License-Identifier: GPL-2.0-or-later
// The two launchers that start the game and the editor from the game's
// directory, korvrun and quizrun, in the form the host's shell runs
// (korvrun.bat on DOS, a shell script korvrun on a POSIX system).
#pragma once
#include <cstdint>

// Writes both launchers into the current directory for the game found
// there. 1 on success, -1 when one of them cannot be written.
int16_t write_launchers();
