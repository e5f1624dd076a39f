// SPDX-License-Identifier: GPL-2.0-or-later
// korvset in the page: the set-up on the web host.
#include "programs/web/web_main.h"
#include "setup/setup_main.h"

int main(int argc, char** argv) { return web_host::run_program(argc, argv, setup_main); }
