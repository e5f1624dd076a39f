// SPDX-License-Identifier: GPL-2.0-or-later
// quizmake in the page: the question editor on the web host.
#include "editor/editor_main.h"
#include "programs/web/web_main.h"

int main(int argc, char** argv) { return web_host::run_program(argc, argv, editor_main); }
