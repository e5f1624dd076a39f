// SPDX-License-Identifier: GPL-2.0-or-later
// The korvset program: the shared command-line options and host, then the
// program's own main procedure.
#include "programs/program_state.h"
#include "programs/run_program.h"
#include "setup/setup_main.h"

int main(int argc, char** argv) {
    reset_program_state();
    return host::run_program(
        argc, argv,
        host::ProgramInfo{"korvset", "Korvanto set-up: record where the picture and question disks are", setup_main});
}
