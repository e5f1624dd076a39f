// SPDX-License-Identifier: GPL-2.0-or-later
// Launchers for the game and the editor.
#include "setup/launchers.h"

#include "pc/launchers.h"
#include "setup/file_replace.h"

namespace {

struct LauncherProgram {
    const char* name;
    const char* program;
};

const LauncherProgram launchers[] = {
    {"korvrun", "korvplay"},
    {"quizrun", "quizmake"},
};

pc::Launcher launcher;

}  // namespace

int16_t write_launchers() {
    for (const LauncherProgram& l : launchers) {
        if (!pc::dos_launcher(l.name, l.program, &launcher)) return -1;
        if (save_whole_file(launcher.file_name, launcher.text, launcher.length, launcher.runnable) < 0) return -1;
    }
    return 1;
}
