// SPDX-License-Identifier: GPL-2.0-or-later
// The real main() of each program: parses the command-line options, sets up
// the host (SDL window by default, or headless), runs the program's own main
// procedure and ends with its exit code.
#pragma once

namespace host {

struct ProgramInfo {
    const char* name;         // "korvplay"
    const char* description;  // one line for --help
    void (*entry)();          // the program's own main procedure
};

int run_program(int argc, char** argv, const ProgramInfo& info);

}  // namespace host
