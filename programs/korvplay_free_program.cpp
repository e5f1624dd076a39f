// SPDX-License-Identifier: GPL-2.0-or-later
// The korvplay-free program: the game with destinations from all fifty
// states. It calls itself korvplay in its help and version, as it always has.
#include "game/game_main.h"
#include "programs/program_state.h"
#include "programs/run_program.h"

namespace {
constexpr GameRules korvplay_free_rules{.free_destination = 1};
void korvplay_free_main() { game_main(korvplay_free_rules); }
}  // namespace

int main(int argc, char** argv) {
    reset_program_state();
    return host::run_program(
        argc, argv,
        host::ProgramInfo{"korvplay", "Korvanto: the geography game of the fifty United States", korvplay_free_main});
}
