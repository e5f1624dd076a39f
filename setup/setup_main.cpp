// SPDX-License-Identifier: GPL-2.0-or-later
// korvset: checks that it runs beside the game, writes the launchers, lets
// the user edit the two disk locations and saves them to define.kvd.
#include "setup/setup_main.h"

#include "pc/console.h"
#include "pc/dos_files.h"
#include "pc/host.h"
#include "screen/display.h"
#include "screen/program_rules.h"
#include "setup/launchers.h"
#include "setup/locations.h"
#include "setup/locations_form.h"

namespace {

// The game program beside which the set-up must run: korvplay.exe on DOS
// and Windows; a POSIX host's program has no extension.
const char* const game_programs[] = {"korvplay", "korvplay.exe"};
const char unable_message[] = "Unable to setup definitions file.\n";

// Why a file could not be written, in the host's words, for the user on
// the standard error output: the form's message does not say.
void report_why() { pc::dos_report_failure("cannot write"); }

bool game_program_here() {
    for (const char* program : game_programs) {
        int handle = pc::dos_open(program, pc::open_read);
        if (handle < 0) continue;
        pc::dos_close(handle);
        return true;
    }
    return false;
}

}  // namespace

void setup_main() {
    program_rules = setup_program_rules;
    if (!game_program_here()) {
        // Before any screen exists this goes to standard output.
        pc::console_write("Program not on this disk/directory.\n");
        pc::console_write(unable_message);
        pc::console_write("\a\a");
        pc::exit_program(1);
    }
    read_setup_locations();
    if (write_launchers() < 0) {
        // The game could not be started as set up; say so rather than go on.
        pc::console_write(unable_message);
        report_why();
        pc::exit_program(1);
    }
    set_text_80();
    draw_form();
    edit_locations();
    complete_location(location_text[picture_location]);
    complete_location(location_text[question_location]);
    int16_t saved = save_locations();
    set_text_mode();
    if (saved < 0) {
        pc::console_write(unable_message);
        report_why();
        pc::exit_program(1);
    }
    pc::exit_program(0);
}
