// SPDX-License-Identifier: GPL-2.0-or-later
// The quizmake program: the shared command-line options and host, then the
// program's own main procedure.
#include "editor/editor_main.h"
#include "programs/program_state.h"
#include "programs/run_program.h"

int main(int argc, char** argv) {
    reset_program_state();
    return host::run_program(
        argc, argv,
        host::ProgramInfo{"quizmake", "Korvanto question editor: write question sets for the game", editor_main});
}
