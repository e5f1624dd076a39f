// SPDX-License-Identifier: GPL-2.0-or-later
// A headless machine for the question tests: the bundled master disk (maps,
// compass, car) as the current directory, a question disk of the test's own
// mapped as drive B:, a known start state for each question, and helpers
// for reading what was drawn.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "pc/dos_files.h"
#include "pc/host.h"
#include "pc/trace.h"
#include "questions/question_disk.h"
#include "questions/question_record.h"
#include "screen/disks.h"
#include "screen/display.h"
#include "screen/pictures.h"
#include "screen/text.h"
#include "sound/tune_player.h"
#include "states/geography.h"
#include "states/random_choices.h"
#include "states/settings.h"
#include "tests/support/files.h"
#include "tests/support/fresh_machine.h"
#include "tests/support/program_rules.h"
#include "tests/support/transcript.h"
#include "tests/support/watching_host.h"

namespace question_test {

namespace fs = std::filesystem;

inline fs::path source_dir() { return fs::path(KORV_SOURCE_DIR); }

// A fresh, empty directory under the build tree.
inline fs::path scratch(const std::string& name) {
    fs::path dir = fs::path(KORV_BINARY_DIR) / "question_runs" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

using test_support::read_bytes;
using test_support::write_bytes;

// A question as the tests write it.
struct Question {
    std::string text;
    int answer = -1;  // state number, -1 for none
    int capital = 0;
    int display = display_state_name;
    std::string right, wrong1, wrong2, wrong3;
};

inline void set_text(char* field, int size, const std::string& text) {
    std::memset(field, 0, static_cast<size_t>(size));
    std::memcpy(field, text.data(), std::min(text.size(), static_cast<size_t>(size)));
}

inline QuestionRecord record(const Question& q) {
    QuestionRecord r{};
    r.display_mode = static_cast<uint8_t>(q.display);
    set_text(r.question_text, question_text_size, q.text);
    r.answer_number = static_cast<uint8_t>(q.answer + 1);
    r.answer_is_capital = static_cast<uint8_t>(q.capital);
    set_text(r.right_response, response_size, q.right);
    set_text(r.first_wrong_response, response_size, q.wrong1);
    set_text(r.second_wrong_response, response_size, q.wrong2);
    set_text(r.third_wrong_response, response_size, q.wrong3);
    return r;
}

// A question disk in a directory of its own.
struct QuestionDisk {
    fs::path dir;

    void write_index(const std::string& disk_name) const {
        uint8_t image[index_file_size];
        build_index_image(image, disk_name.c_str());
        write_bytes(dir / index_file_name, image, sizeof image);
    }
    // The records as they are; first_byte < 0 puts the number of records there.
    void write_set(const std::string& file_name, std::vector<QuestionRecord> records, int first_byte = -1) const {
        if (!records.empty())
            records[0].question_count = static_cast<uint8_t>(first_byte < 0 ? records.size() : first_byte);
        write_bytes(dir / file_name, records.data(), records.size() * sizeof(QuestionRecord));
    }
    void write_questions(const std::string& set_name, const std::vector<Question>& questions) const {
        std::vector<QuestionRecord> records;
        for (const Question& q : questions) records.push_back(record(q));
        write_set(set_name + ".QST", records);
    }
};

using test_support::WatchingHost;

// Names parameterised tests after their case's `what`.
struct CaseName {
    template <class T>
    std::string operator()(const ::testing::TestParamInfo<T>& test) const {
        return test.param.what;
    }
};

// The states that random_below (50) gives next: the generator is set so
// that the questions start on these states, in this order.
inline void start_questions_on(const std::vector<int>& states) {
    for (int seed = 0; seed < 32767; ++seed) {
        random_seed = static_cast<int16_t>(seed);
        random_calls = 0;
        bool all = true;
        for (int s : states)
            if (random_below(state_count) != s) {
                all = false;
                break;
            }
        if (all) {
            random_seed = static_cast<int16_t>(seed);
            random_calls = 0;
            return;
        }
    }
    FAIL() << "no seed starts the questions on those states";
}

class Machine {
public:
    // A master disk (the bundled one) as the current directory and an empty
    // question disk as drive B:, which is the question-disk location.
    explicit Machine(const std::string& name) {
        root_ = scratch(name);
        master_ = root_ / "master";
        fs::create_directories(master_);
        for (const auto& entry : fs::directory_iterator(source_dir() / "data" / "master"))
            if (entry.is_regular_file()) fs::copy_file(entry.path(), master_ / entry.path().filename());
        disk.dir = root_ / "disk";
        fs::create_directories(disk.dir);
    }
    ~Machine() {
        std::error_code ec;
        fs::current_path(saved_cwd_, ec);
    }

    QuestionDisk disk;

    // Starts the virtual PC with this key script.
    void start(const std::string& keys, const ProgramRules& kind = game_rules, std::function<void()> watch = nullptr) {
        fs::current_path(master_);
        host_.reset();
        headless::HeadlessHost& host = test_support::fresh_machine(keys, kind);
        if (watch) host_ = std::make_unique<WatchingHost>(&host, std::move(watch));
        sound_on = 1;
        capital_mode = 0;
        stop_tune();
        pc::map_drive('B', disk.dir.string());
        std::snprintf(question_path, sizeof question_path, "B:");
        // The car mark as start-up reads it.
        ASSERT_EQ(load_file(car_mark, car_mark_size, "auto", disk_master), 1);
        set_graphics_mode(0);
        pc::trace_lines().clear();
    }

    // Runs a program part; false when it was still waiting for a key when the
    // script ran out.
    bool run(const std::function<void()>& part) {
        try {
            part();
            return true;
        } catch (const pc::ProgramEnded&) {
            return false;
        }
    }

    fs::path root() const { return root_; }

private:
    fs::path root_, master_;
    fs::path saved_cwd_ = fs::current_path();
    std::unique_ptr<WatchingHost> host_;
};

// ------------------------------------------------------------ transcript

using test_support::events;
using test_support::events_of;

using test_support::count_of;
using test_support::starts_with;
using test_support::text_event;

inline bool has_event(const std::string& event) { return count_of(events(), event) > 0; }

// The index of the first event equal to event at or after from; -1 when none.
inline int find_event(const std::string& event, int from = 0) {
    std::vector<std::string> all = events();
    for (int i = from; i < static_cast<int>(all.size()); ++i)
        if (all[i] == event) return i;
    return -1;
}

// The texts drawn on one row, in order, from the first map on (what the
// chooser drew before is left out).
inline std::vector<std::string> texts_on_row(int row) {
    std::vector<std::string> out;
    std::string prefix = " " + std::to_string(row) + " ";
    std::vector<std::string> all = events();
    size_t first = 0;
    while (first < all.size() && !starts_with(all[first], "picture ")) ++first;
    for (size_t i = first; i < all.size(); ++i) {
        const std::string& e = all[i];
        if (!starts_with(e, "text ")) continue;
        // "text COL ROW COLOUR BACKGROUND XOR \"TEXT\""
        size_t a = e.find(' ', 5);
        if (e.compare(a, prefix.size(), prefix) != 0) continue;
        size_t quote = e.find('"');
        out.push_back(e.substr(quote + 1, e.size() - quote - 2));
    }
    return out;
}

// Whether the screen at p shows this image (get_image leaves the two
// reserved header bytes alone, so only size and pixels are compared).
inline bool image_is_at(Point p, const uint8_t* image) {
    int width = image[0] | (image[1] << 8), height = image[2] | (image[3] << 8);
    std::vector<uint8_t> area(static_cast<size_t>(image_header_size + width / 4 * height));
    get_image(p.x, p.y, static_cast<int16_t>(p.x + width - 1), static_cast<int16_t>(p.y + height - 1), area.data());
    return std::memcmp(area.data(), image, 4) == 0 &&
           std::memcmp(area.data() + image_header_size, image + image_header_size, area.size() - image_header_size) ==
               0;
}

// The 8 x 4 screen area at p, compared with the car mark.
inline bool car_is_at(Point p) { return image_is_at(p, car_mark); }

}  // namespace question_test
