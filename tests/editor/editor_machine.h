// SPDX-License-Identifier: GPL-2.0-or-later
// Test helpers for the question editor: a fresh headless machine for single
// procedures, a scratch game directory with a question disk for whole runs
// (in this process or as the real quizmake program), question records built
// from their fields, and the transcript read back.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "editor/editor_main.h"
#include "editor/editor_state.h"
#include "editor/question_set.h"
#include "hosts/headless/headless_host.h"
#include "pc/dos_files.h"
#include "pc/host.h"
#include "pc/trace.h"
#include "questions/question_record.h"
#include "screen/disks.h"
#include "screen/display.h"
#include "screen/text.h"
#include "tests/support/files.h"
#include "tests/support/fresh_machine.h"
#include "tests/support/process_run.h"
#include "tests/support/program_rules.h"
#include "tests/support/transcript.h"

namespace editor_test {

namespace fs = std::filesystem;

// ---- single procedures on a fresh machine ----

// A fresh machine as the editor finds it: text mode and an empty set.
inline headless::HeadlessHost& editor_machine(const std::string& keys = "") {
    headless::HeadlessHost& host = test_support::fresh_machine(keys, editor_rules);
    reset_editor_state();
    set_text_40();
    pc::trace_lines().clear();
    return host;
}

// Runs f until it returns (true) or the key script is used up while it waits
// for a key (false).
inline bool runs_to_end(const std::function<void()>& f) {
    try {
        f();
        return true;
    } catch (const pc::ProgramEnded&) {
        return false;
    }
}

using test_support::events;
using test_support::without_stamps;

using test_support::text_event;

inline const std::string bell_event = "console \"\\x07\"";

using test_support::count_of;

inline bool has(const std::vector<std::string>& list, const std::string& event) { return count_of(list, event) > 0; }

inline bool has_prefix(const std::vector<std::string>& list, const std::string& prefix) {
    for (const std::string& e : list)
        if (e.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
}

// Checks that the events hold these lines (or line beginnings ending in "*"), in this order.
inline void expect_in_order(const std::vector<std::string>& list, const std::vector<std::string>& wanted) {
    size_t at = 0;
    for (const std::string& w : wanted) {
        bool prefix = !w.empty() && w.back() == '*';
        std::string p = prefix ? w.substr(0, w.size() - 1) : w;
        while (at < list.size() && !(prefix ? list[at].compare(0, p.size(), p) == 0 : list[at] == p)) ++at;
        ASSERT_LT(at, list.size()) << "missing, or out of order: " << w;
        ++at;
    }
}

// ---- key scripts ----

// The menu's entries from the arrow's first place.
inline const std::string menu_new = "{Enter}", menu_edit = "{Space}{Enter}", menu_copy = "{Space}{Space}{Enter}";

// One question typed from field 0: its text, the answer, then on down to the
// display mode, RETURN, and Yes to "Are you finished with this question? ".
inline std::string question_keys(const std::string& text, const std::string& answer) {
    return text + "{Down}{Down}" + answer + "{Down}{Down}{Down}{Down}{Down}{Enter}Y{Enter}";
}

// A new set of two questions, through to Yes at "Do you wish to save these
// questions? "; the set's name comes next.
inline const std::string new_two_questions =
    menu_new + question_keys("Which state is the Lone Star State?", "texas") + "{Enter}" +
    question_keys("Which city is the capital of Alaska?", " Juneau ") + "Y{Enter}" + "{Esc}{Enter}";

// ---- question records ----

struct Question {
    std::string text;
    int answer = 0;     // answer_number
    int capital = 0;    // answer_is_capital
    std::string right;  // stored right response ("" = the game composes it)
    std::string first = default_first_wrong_response;
    std::string second = default_second_wrong_response;
    std::string third = default_third_wrong_response;
    int display_mode = 1;
};

inline void put_text(std::string& bytes, size_t offset, const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) bytes[offset + i] = text[i];
}

// One 256-byte record as the format lays it out, zero wherever no text is.
inline std::string record_bytes(const Question& q, int count_byte) {
    std::string r(question_record_size, '\0');
    r[0] = static_cast<char>(count_byte);
    r[8] = static_cast<char>(q.display_mode);
    put_text(r, 9, q.text);
    r[90] = static_cast<char>(q.answer);
    r[91] = static_cast<char>(q.capital);
    put_text(r, 92, q.right);
    put_text(r, 133, q.third);
    put_text(r, 174, q.first);
    put_text(r, 215, q.second);
    return r;
}

// The two questions of new_two_questions as the editor stores them.
inline std::vector<Question> two_questions() {
    Question texas;
    texas.text = "Which state is the Lone Star State?";
    texas.answer = 41;
    Question juneau;
    juneau.text = "Which city is the capital of Alaska?";
    juneau.answer = 49;
    juneau.capital = 1;
    return {texas, juneau};
}

inline std::string set_bytes(const std::vector<Question>& questions) {
    std::string out;
    for (size_t i = 0; i < questions.size(); ++i)
        out += record_bytes(questions[i], i == 0 ? static_cast<int>(questions.size()) : 0);
    return out;
}

// ---- files ----

using test_support::read_bytes;
using test_support::write_bytes;

inline std::string index_bytes(const std::string& disk_name) {
    std::string image(50, '\0');
    put_text(image, 17, disk_name);
    return image;
}

inline std::vector<std::string> names_in(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A game directory for one test: the editor's menu pictures, define.kvd
// naming the question disk "q\" beside them, and that question disk with
// its index (unless empty_disk) and no sets. Removed at the end.
class GameDir {
public:
    // empty_disk: the question disk has no index yet (a formatted disk).
    // whole_master: all of the bundled master disk, for running the game too.
    explicit GameDir(bool empty_disk = false, bool whole_master = false) {
        path_ = test_support::unique_temp_directory("quizmake-test-");
        fs::create_directories(disk());
        copy_master_pictures(whole_master);
        write_bytes(path_ / "define.kvd", "C:\\PICTURES\\\r\nq\\\r\n");
        if (!empty_disk) write_bytes(disk() / "QUESTION.KRV", index_bytes("TEST DISK"));
    }
    ~GameDir() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
        fs::remove(transcript_path(), ec);
        fs::remove(output_path(), ec);
    }
    GameDir(const GameDir&) = delete;
    GameDir& operator=(const GameDir&) = delete;

    const fs::path& path() const { return path_; }
    fs::path disk() const { return path_ / "q"; }
    fs::path transcript_path() const { return path_.string() + ".transcript"; }
    fs::path output_path() const { return path_.string() + ".stdout"; }
    void add_set(const std::string& file_name, const std::string& bytes) const {
        write_bytes(disk() / file_name, bytes);
    }

private:
    // The bundled master disk's menu and arrow when they are there, else small
    // stand-ins: the editor only loads and shows them.
    void copy_master_pictures(bool whole_master) {
        fs::path bundled = fs::path(KORV_SOURCE_DIR) / "data" / "master";
        if (whole_master) {
            for (const auto& e : fs::directory_iterator(bundled))
                if (e.is_regular_file() && e.path().filename() != "define.kvd")
                    fs::copy_file(e.path(), path_ / e.path().filename());
            return;
        }
        for (const char* picture : {"qmenu", "arrow"}) {
            if (fs::exists(bundled / picture)) {
                fs::copy_file(bundled / picture, path_ / picture);
            } else if (std::string(picture) == "qmenu") {
                write_bytes(path_ / picture, std::string("\x40\x01\x04\x00\x00\x00", 6) + std::string(320, '\0'));
            } else {
                write_bytes(path_ / picture, std::string("\x10\x00\x03\x00\x00\x00", 6) + std::string(12, '\xFF'));
            }
        }
    }
    fs::path path_;
};

// Runs the whole editor in this process, in the game directory, with the
// key script; before runs first, on the fresh machine (to inject a free-space
// figure, say). Returns the transcript without stamps.
inline std::vector<std::string> run_editor_here(const GameDir& dir, const std::string& keys,
                                                void (*before)() = nullptr) {
    static void (*prepare)() = nullptr;
    prepare = before;
    fs::path previous = fs::current_path();
    fs::current_path(dir.path());
    reset_editor_state();
    headless::Options o;
    o.keys = keys;
    o.transcript_in_memory = true;
    headless::run_embedded(
        [] {
            if (prepare) prepare();
            editor_main();
        },
        o);
    fs::current_path(previous);
    return events();
}

struct ProgramRun {
    int exit_code = -1;
    std::vector<std::string> events;
};

inline std::string binary(const char* name) { return test_support::built_program(name); }

// Runs a program of the build headless in the game directory, as a user would.
inline ProgramRun run_program(const GameDir& dir, const char* program, const std::string& keys) {
    std::string path = binary(program);
    EXPECT_TRUE(fs::exists(path)) << path << " is missing: build the " << program << " target";
    fs::remove(dir.transcript_path());
    test_support::ProcessRun p = test_support::run_process(
        dir.path(), path, {"--headless", "--type", keys, "--transcript", dir.transcript_path().string()});
    write_bytes(dir.output_path(), p.output);
    ProgramRun run;
    run.exit_code = p.exit_code;
    std::istringstream lines(read_bytes(dir.transcript_path()));
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);) all.push_back(line);
    run.events = without_stamps(all);
    return run;
}

}  // namespace editor_test
