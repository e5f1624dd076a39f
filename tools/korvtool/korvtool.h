// SPDX-License-Identifier: GPL-2.0-or-later
// korvtool: the authoring tool. Each command lives in its own file and
// registers itself with KORVTOOL_COMMAND, so commands can be added without
// touching the dispatcher.
#pragma once
#include <string>
#include <vector>

namespace korvtool {

using CommandFunction = int (*)(const std::vector<std::string>& args);  // returns the exit code

struct CommandRegistration {
    CommandRegistration(const char* name, const char* usage, CommandFunction function);
};

}  // namespace korvtool

#define KORVTOOL_CONCAT2(a, b) a##b
#define KORVTOOL_CONCAT(a, b) KORVTOOL_CONCAT2(a, b)
#define KORVTOOL_COMMAND(name, usage, function) \
    static ::korvtool::CommandRegistration KORVTOOL_CONCAT(korvtool_command_, __LINE__)(name, usage, function)
