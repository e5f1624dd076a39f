// SPDX-License-Identifier: GPL-2.0-or-later
// Runs the real korvset program headless in a directory of its own, as a
// user would run it there, and collects what it leaves behind.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/process_run.h"

namespace setup_test {

namespace fs = std::filesystem;

using test_support::read_bytes;
using test_support::write_bytes;

// The running test's own scratch directory (test_support::scratch_directory),
// removed at the end.
class ScratchDir {
public:
    ScratchDir() : path_(test_support::scratch_directory("setup")) {}
    ~ScratchDir() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

using ProcessResult = test_support::ProcessRun;

// Runs program with the arguments in dir, its standard output and error output kept.
inline ProcessResult run_in(const fs::path& dir, const std::string& program, const std::vector<std::string>& args) {
    return test_support::run_process(dir, program, args);
}

inline std::string korvset_binary() { return test_support::built_program("korvset"); }

struct SetupRun {
    int exit_code = -1;
    std::string output;
    std::string errors;                   // standard error output
    std::vector<std::string> transcript;  // lines without their time stamps
};

// korvset --headless --type keys in game_dir; the transcript is kept beside
// the directory so that the directory holds only what the program wrote.
inline SetupRun run_korvset(const fs::path& game_dir, const std::string& keys) {
    EXPECT_TRUE(fs::exists(korvset_binary())) << korvset_binary() << " is missing: build the korvset target";
    fs::path transcript = game_dir.parent_path() / (game_dir.filename().string() + ".transcript");
    ProcessResult p =
        run_in(game_dir, korvset_binary(), {"--headless", "--type", keys, "--transcript", transcript.string()});
    SetupRun run;
    run.exit_code = p.exit_code;
    run.output = p.output;
    run.errors = p.errors;
    std::istringstream lines(read_bytes(transcript));
    for (std::string line; std::getline(lines, line);) {
        size_t space = line.find(' ');
        run.transcript.push_back(space == std::string::npos ? line : line.substr(space + 1));
    }
    std::error_code ec;
    fs::remove(transcript, ec);
    return run;
}

}  // namespace setup_test
