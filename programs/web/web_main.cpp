// SPDX-License-Identifier: GPL-2.0-or-later
// Starting a program in the page.
#include "programs/web/web_main.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "hosts/web/browser.h"
#include "hosts/web/web_host.h"
#include "pc/host.h"
#include "pc/trace.h"

namespace web_host {

int run_program(int argc, char** argv, void (*entry)()) {
    Options options;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "transcript") == 0) options.transcript = true;

    korv_web_prepare_disks();
    // The master disk is where each program finds its own files by their bare names.
    if (chdir(master_directory) != 0) std::perror(master_directory);

    pc::reset_machine();
    static WebHost host(options);
    pc::set_host(&host);
    // The transcript's events are the page's news of what the screen says
    // (its live region), so they are always collected; the whole transcript
    // goes to the page only when asked for.
    pc::trace_to_memory(true);
    entry();
    pc::exit_program(0);
}

}  // namespace web_host
