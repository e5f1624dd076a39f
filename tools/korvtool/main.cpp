// SPDX-License-Identifier: GPL-2.0-or-later
// korvtool dispatcher: "korvtool COMMAND ARGS...".
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "tools/korvtool/korvtool.h"

namespace korvtool {
namespace {
struct Command {
    const char* usage;
    CommandFunction function;
};
std::map<std::string, Command>& commands() {
    static std::map<std::string, Command> table;
    return table;
}
}  // namespace

CommandRegistration::CommandRegistration(const char* name, const char* usage, CommandFunction function) {
    commands()[name] = Command{usage, function};
}
}  // namespace korvtool

static void print_usage(FILE* out) {
    std::fprintf(out, "usage: korvtool COMMAND [ARGS...]\n\ncommands:\n");
    for (const auto& [name, command] : korvtool::commands()) std::fprintf(out, "  %s\n", command.usage);
}

#ifndef KORV_VERSION
#define KORV_VERSION "unknown"
#endif

int main(int argc, char** argv) {
    if (argc < 2) {
        print_usage(stderr);
        return 2;
    }
    std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        print_usage(stdout);
        return 0;
    }
    if (name == "--version") {
        std::printf("korvtool (Korvanto) %s\nLicence: GPL-2.0-or-later; there is NO WARRANTY.\nBuilt with %s %s\n",
                    KORV_VERSION,
#if defined(__clang__)
                    "clang", __clang_version__);
#else
                    "GCC", __VERSION__);
#endif
        return 0;
    }
    auto found = korvtool::commands().find(name);
    if (found == korvtool::commands().end()) {
        std::fprintf(stderr, "korvtool: unknown command '%s' (try korvtool --help)\n", name.c_str());
        return 2;
    }
    std::vector<std::string> args(argv + 2, argv + argc);
    return found->second.function(args);
}
