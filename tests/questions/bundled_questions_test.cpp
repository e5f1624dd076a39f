// SPDX-License-Identifier: GPL-2.0-or-later
// The bundled question disk, data/questions/: every record is well formed,
// every answer is the state the source text names, the sets use what the
// game offers, each set plays through to its end, and the files are what
// tools/questions/ makes of its source.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "questions/question_play.h"
#include "tests/questions/question_machine.h"

using namespace question_test;

namespace {

fs::path bundled_disk() { return source_dir() / "data" / "questions"; }

// The sets in the order the directory search lists them.
std::vector<std::string> bundled_sets() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(bundled_disk()))
        if (entry.path().extension() == ".QST") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<QuestionRecord> read_set(const std::string& name) {
    std::string bytes = read_bytes(bundled_disk() / (name + ".QST"));
    std::vector<QuestionRecord> records(bytes.size() / sizeof(QuestionRecord));
    std::memcpy(records.data(), bytes.data(), records.size() * sizeof(QuestionRecord));
    return records;
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The "answer:" lines of the source, set by set.
std::map<std::string, std::vector<std::string>> source_answers() {
    std::map<std::string, std::vector<std::string>> answers;
    std::ifstream in(source_dir() / "tools" / "questions" / "bundled_sets.txt");
    std::string line, set;
    auto value = [](const std::string& l) {
        std::string v = l.substr(l.find(':') + 1);
        v.erase(0, v.find_first_not_of(' '));
        v.erase(v.find_last_not_of(" \r") + 1);
        return v;
    };
    while (std::getline(in, line)) {
        if (starts_with(line, "set:")) set = value(line);
        if (starts_with(line, "answer:")) answers[set].push_back(value(line));
    }
    return answers;
}

// A text field: its zero inside the field, plain printable ASCII before it,
// zeros after it.
void expect_clean_text(const char* field, int size, int longest, const std::string& what) {
    int n = field_length(field, size);
    EXPECT_LT(n, size) << what << " has no zero";
    EXPECT_LE(n, longest) << what;
    for (int i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(field[i]);
        EXPECT_TRUE(c >= 0x20 && c <= 0x7E) << what << " character " << i;
    }
    for (int i = n; i < size; ++i) EXPECT_EQ(field[i], 0) << what << " byte " << i;
}

}  // namespace

TEST(BundledDisk, IndexNamesTheDisk) {
    std::string index = read_bytes(bundled_disk() / index_file_name);
    ASSERT_EQ(index.size(), static_cast<size_t>(index_file_size));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(index.data() + disk_name_offset)), "KORVANTO QUIZ");
    for (int i = 0; i < index_file_size; ++i)
        if (i < disk_name_offset || i >= disk_name_offset + 14) {
            EXPECT_EQ(index[i], 0) << i;
        }
}

TEST(BundledDisk, EveryRecordIsWellFormed) {
    std::vector<std::string> sets = bundled_sets();
    EXPECT_GE(sets.size(), 6u);
    for (const std::string& name : sets) {
        SCOPED_TRACE(name);
        EXPECT_LE(name.size(), 8u);
        std::string bytes = read_bytes(bundled_disk() / (name + ".QST"));
        ASSERT_EQ(bytes.size() % question_record_size, 0u);
        std::vector<QuestionRecord> records = read_set(name);
        EXPECT_GE(records.size(), 10u);
        EXPECT_LE(records.size(), 20u);
        for (size_t i = 0; i < records.size(); ++i) {
            const QuestionRecord& r = records[i];
            std::string what = "question " + std::to_string(i + 1);
            EXPECT_EQ(r.question_count, i == 0 ? records.size() : 0u) << what;
            for (uint8_t b : r.reserved) EXPECT_EQ(b, 0) << what;
            EXPECT_LE(r.display_mode, display_capital_name) << what;
            // The answer names a real state, and the kind is one of the two.
            EXPECT_GE(answer_state(r), 0) << what;
            EXPECT_LE(r.answer_is_capital, 1) << what;
            expect_clean_text(r.question_text, question_text_size, 80, what + " text");
            expect_clean_text(r.right_response, response_size, 40, what + " right");
            expect_clean_text(r.first_wrong_response, response_size, 40, what + " wrong 1");
            expect_clean_text(r.second_wrong_response, response_size, 40, what + " wrong 2");
            expect_clean_text(r.third_wrong_response, response_size, 40, what + " wrong 3");
            std::string text(r.question_text, field_length(r.question_text, question_text_size));
            EXPECT_FALSE(text.empty()) << what;
            EXPECT_NE(text.back(), ' ') << what;
        }
    }
}

// Where a question takes two screen lines, the source says where the
// second begins, so that no word is cut at column 40.
TEST(BundledDisk, LongQuestionsBreakWhereTheSourceSays) {
    std::ifstream in(source_dir() / "tools" / "questions" / "bundled_sets.txt");
    std::string line, previous;
    int number = 0, long_ones = 0;
    while (std::getline(in, line)) {
        ++number;
        if (starts_with(previous, "question:")) {
            std::string first = previous.substr(9);
            first.erase(0, first.find_first_not_of(' '));
            bool second_line =
                line.find_first_not_of(' ') != std::string::npos && line[line.find_first_not_of(' ')] == ':';
            EXPECT_LE(first.size(), 40u) << "line " << number - 1;
            if (second_line) {
                ++long_ones;
                std::string second = line.substr(line.find(':') + 1);
                second.erase(0, second.find_first_not_of(' '));
                EXPECT_FALSE(first.empty() || second.empty()) << "line " << number;
                EXPECT_LE(40 + second.size(), 80u) << "line " << number;
            }
        }
        previous = line;
    }
    EXPECT_GT(long_ones, 0);
}

TEST(BundledDisk, AnswersAreTheOnesTheSourceNames) {
    std::map<std::string, std::vector<std::string>> answers = source_answers();
    std::vector<std::string> sets = bundled_sets();
    ASSERT_EQ(answers.size(), sets.size());
    for (const std::string& name : sets) {
        SCOPED_TRACE(name);
        std::vector<QuestionRecord> records = read_set(name);
        ASSERT_EQ(records.size(), answers[name].size());
        for (size_t i = 0; i < records.size(); ++i) {
            const char* shown = answer_name(records[i]);
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(upper(shown), upper(answers[name][i])) << "question " << i + 1;
        }
    }
}

TEST(BundledDisk, SetsUseEveryDisplayModeBothAnswerKindsAndOwnResponses) {
    int modes[3] = {}, kinds[2] = {}, own_right = 0, own_wrong = 0;
    for (const std::string& name : bundled_sets())
        for (const QuestionRecord& r : read_set(name)) {
            if (r.display_mode <= 2) ++modes[r.display_mode];
            if (r.answer_is_capital <= 1) ++kinds[r.answer_is_capital];
            own_right += r.right_response[0] != 0;
            own_wrong +=
                r.first_wrong_response[0] != 0 || r.second_wrong_response[0] != 0 || r.third_wrong_response[0] != 0;
        }
    EXPECT_GT(modes[0], 0);
    EXPECT_GT(modes[1], 0);
    EXPECT_GT(modes[2], 0);
    EXPECT_GT(kinds[0], 0);
    EXPECT_GT(kinds[1], 0);
    EXPECT_GT(own_right, 0);
    EXPECT_GT(own_wrong, 0);
}

// Each set chosen from the bundled disk and played with RETURN three times
// a question: every question is shown and ends with its right answer or the
// correct answer shown, and the game then returns.
TEST(BundledDisk, EachSetPlaysThroughToItsEnd) {
    std::vector<std::string> sets = bundled_sets();
    for (size_t s = 0; s < sets.size(); ++s) {
        SCOPED_TRACE(sets[s]);
        Machine m("bundled_" + sets[s]);
        for (const auto& entry : fs::directory_iterator(bundled_disk()))
            fs::copy_file(entry.path(), m.disk.dir / entry.path().filename());
        std::vector<QuestionRecord> records = read_set(sets[s]);
        std::string keys;
        for (size_t i = 0; i < s; ++i) keys += "{Down}";
        keys += "{Enter}";
        for (size_t i = 0; i < 3 * records.size(); ++i) keys += "{Enter}";
        m.start(keys);
        ASSERT_TRUE(m.run(play_questions));

        std::vector<std::string> all = events();
        int at = 0;
        for (size_t i = 0; i < records.size(); ++i) {
            const QuestionRecord& r = records[i];
            std::string text(r.question_text, field_length(r.question_text, question_text_size));
            at = find_event(text_event(0, 23, 3, 0, text.substr(0, 40)), at);
            ASSERT_GE(at, 0) << "question " << i + 1 << " not shown";
            char good[64];
            std::snprintf(good, sizeof good, right_response_format, answer_name(r));
            std::string right = r.right_response[0] ? std::string(r.right_response) : std::string(good);
            std::string correct = "The correct answer is " + std::string(answer_name(r)) + ".";
            int ended = -1;
            for (int j = at; j < static_cast<int>(all.size()) && ended < 0; ++j)
                if (all[j] == text_event(0, 23, 3, 0, right) || all[j] == text_event(0, 23, 3, 0, correct)) ended = j;
            ASSERT_GE(ended, 0) << "question " << i + 1 << " has no end";
            at = ended;
        }
    }
}

TEST(BundledDisk, FilesAreWhatTheSourceMakes) {
#ifdef _WIN32
    GTEST_SKIP() << "tools/questions/make_question_disk.sh is a POSIX shell script; the Linux build runs it";
#endif
    fs::path tool = fs::path(KORV_BINARY_DIR) / "korvtool";
    // Every build makes korvtool: a missing one is a broken build, not a reason to pass.
    ASSERT_TRUE(fs::exists(tool)) << "korvtool is not built in " << KORV_BINARY_DIR;
    std::string command = (source_dir() / "tools" / "questions" / "make_question_disk.sh").string() + " --check " +
                          tool.string() + " > /dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << "run tools/questions/make_question_disk.sh";
}
