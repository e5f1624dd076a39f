// SPDX-License-Identifier: GPL-2.0-or-later
// The korvplay program: the shared command-line options and host, then the
// program's own main procedure, with destinations from the region's list.
#include "game/game_main.h"
#include "programs/program_state.h"
#include "programs/run_program.h"

namespace {
constexpr GameRules korvplay_rules{.free_destination = 0};
void korvplay_main() { game_main(korvplay_rules); }
}  // namespace

int main(int argc, char** argv) {
    reset_program_state();
    return host::run_program(
        argc, argv,
        host::ProgramInfo{"korvplay", "Korvanto: the geography game of the fifty United States", korvplay_main});
}
