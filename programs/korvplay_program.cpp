// SPDX-License-Identifier: GPL-2.0-or-later
// The korvplay program: the shared command-line options and host, then the
// program's own main procedure.
#include "game/game_main.h"
#include "programs/run_program.h"

int main(int argc, char** argv) {
    return host::run_program(
        argc, argv,
        host::ProgramInfo{"korvplay", "Korvanto: the geography game of the fifty United States", game_main});
}
