// SPDX-License-Identifier: GPL-2.0-or-later
// The main() of each program on the web host: the page's arguments, the
// disks, the host, then the program's own main procedure.
//
//   <program>.js [transcript]
//
// "transcript" hands the transcript lines to the page, for the browser tests.
#pragma once

namespace web_host {

int run_program(int argc, char** argv, void (*entry)());

}  // namespace web_host
