// SPDX-License-Identifier: GPL-2.0-or-later
// The files and directories the options name, as a user meets them: a key
// script or transcript that cannot be used stops the run with one line on
// stderr and exit code 2 before anything runs; --shots makes its directory;
// a screenshot that cannot be written says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "tests/support/files.h"
#include "tests/support/process_run.h"

namespace fs = std::filesystem;

namespace {

struct ProgramRun {
    int exit_code = -1;  // -1: killed after the time limit
    std::string err;
};

std::string read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs korvplay headless in dir; a run that does not end in 20 s is killed.
// A file size limit stands for a disk that fills up after that many bytes
// of a file (writes beyond it fail with EFBIG, as a full disk fails them).
ProgramRun run_korvplay(const fs::path& dir, const std::vector<std::string>& args, long file_size_limit = -1) {
    std::vector<std::string> all{"--headless"};
    all.insert(all.end(), args.begin(), args.end());
    test_support::ProcessOptions options;
    options.seconds = 20;
    options.file_size_limit = file_size_limit;
    options.no_input = true;
    test_support::ProcessRun p = test_support::run_process(dir, test_support::built_program("korvplay"), all, options);
    ProgramRun run;
    run.exit_code = p.exit_code;
    run.err = p.errors;
    return run;
}

int lines_in(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

class OptionFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir = test_support::scratch_directory("test_scratch/option_files");
        // The game runs in a copy of the master disk.
        for (const auto& e : fs::directory_iterator(fs::path(KORV_SOURCE_DIR) / "data" / "master"))
            fs::copy_file(e.path(), dir / e.path().filename());
    }
    fs::path dir;
};

struct RefusedCase {
    const char* what;
    std::vector<std::string> args;
    const char* message;  // a part of the one line on stderr
};

TEST_F(OptionFiles, AnUnusableKeyScriptOrTranscriptStopsTheRunWithExitCode2) {
    fs::create_directory(dir / "a_directory");
    ASSERT_EQ(mkfifo((dir / "a_fifo").c_str(), 0644), 0);
    {
        std::ofstream big(dir / "big_script");
        big << std::string((1 << 20) + 1, 'x');
    }
    const RefusedCase cases[] = {
        {"a transcript in a directory that does not exist", {"--transcript", "no/such/dir/t.txt"}, "transcript"},
        {"a transcript that is a directory", {"--transcript", "a_directory"}, "transcript"},
        {"a transcript that is a FIFO nobody reads", {"--transcript", "a_fifo"}, "transcript"},
        {"a key script that is missing", {"--keys", "no_such_script"}, "key script"},
        {"a key script that is a directory", {"--keys", "a_directory"}, "key script"},
        {"a key script that never ends", {"--keys", "/dev/zero"}, "key script"},
        {"a key script that is a FIFO", {"--keys", "a_fifo"}, "key script"},
        {"a key script over 1 MiB", {"--keys", "big_script"}, "1 MiB"},
        {"a shots directory where a file is", {"--shots", "arrow"}, "shots"},
    };
    for (const RefusedCase& c : cases) {
        ProgramRun run = run_korvplay(dir, c.args);
        EXPECT_EQ(run.exit_code, 2) << c.what;
        EXPECT_EQ(lines_in(run.err), 1) << c.what << ": " << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
        EXPECT_EQ(run.err.rfind("korvplay: ", 0), 0u) << c.what << ": " << run.err;
    }
    EXPECT_FALSE(fs::exists(dir / "no" / "such"));  // nothing ran, nothing was made
}

TEST_F(OptionFiles, AKeyScriptOfExactly1MiBIsTyped) {
    {
        std::ofstream script(dir / "keys");
        script << "{wait 900}{Esc}" << std::string((1 << 20) - 15, '\n');
    }
    ASSERT_EQ(fs::file_size(dir / "keys"), 1u << 20);
    ProgramRun run = run_korvplay(dir, {"--keys", "keys"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
}

TEST_F(OptionFiles, ShotsMakeTheirDirectoryAndSayWhenAPictureCannotBeWritten) {
    ProgramRun run = run_korvplay(dir, {"--shots", "new/shots", "--type", "{wait 900}{shot menu}{Esc}"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_TRUE(fs::is_regular_file(dir / "new" / "shots" / "menu.png"));

    // A directory where the picture should go: the run goes on, and says so.
    fs::create_directories(dir / "shots" / "menu.png");
    run = run_korvplay(dir, {"--shots", "shots", "--type", "{wait 900}{shot menu}{Esc}"});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(lines_in(run.err), 1) << run.err;
    EXPECT_NE(run.err.find("cannot write"), std::string::npos) << run.err;
}

TEST_F(OptionFiles, AWritableTranscriptIsWritten) {
    ProgramRun run = run_korvplay(dir, {"--transcript", "t.txt", "--type", "{wait 900}{Esc}"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    std::string transcript = read_all(dir / "t.txt");
    EXPECT_NE(transcript.find(" exit 0"), std::string::npos);
}

// A disk that fills up while the run writes: a transcript cut short is one
// line on stderr and exit code 2; a picture cut short leaves no file.
TEST_F(OptionFiles, OutputsThatFillTheDiskFailAloud) {
    ProgramRun run = run_korvplay(dir, {"--transcript", "t.txt", "--type", "{wait 900}{Esc}"}, 500);
    EXPECT_EQ(run.exit_code, 2) << run.err;
    EXPECT_EQ(lines_in(run.err), 1) << run.err;
    EXPECT_NE(run.err.find("korvplay: cannot write the transcript t.txt"), std::string::npos) << run.err;

    run = run_korvplay(dir, {"--shots", "shots", "--type", "{wait 900}{shot menu}{Esc}"}, 1000);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_NE(run.err.find("cannot write"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(dir / "shots" / "menu.png"));
}

}  // namespace
