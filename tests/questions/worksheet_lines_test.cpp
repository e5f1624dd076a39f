// SPDX-License-Identifier: GPL-2.0-or-later
// A question set's worksheet lines (what korvtool worksheet and the page's
// "Print this set" print): the question's two screen lines as one, the
// answer by its kind, and records that are damaged or missing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "questions/worksheet.h"
#include "states/geography_tables.h"

namespace {

struct Case {
    const char* label;
    std::string text;  // the record's question field, as stored
    uint8_t answer_number, answer_is_capital;
    const char* question;
    const char* answer;
};

const Case cases[] = {
    {"one line", "Which state has Boise as its capital?", states::idaho + 1, 0, "Which state has Boise as its capital?",
     "Idaho"},
    {"two screen lines", "Which state has Tallahassee as its      capital?", states::florida + 1, 0,
     "Which state has Tallahassee as its capital?", "Florida"},
    {"a word cut by the line end",
     "Where is the Grand Canyon? It is in Ariz"
     "ona.",
     states::arizona + 1, 0, "Where is the Grand Canyon? It is in Ariz ona.", "Arizona"},
    {"a capital", "Drive to the capital of Oklahoma.", states::oklahoma + 1, 1, "Drive to the capital of Oklahoma.",
     "Oklahoma City (Oklahoma)"},
    {"no answer", "Not finished", 0, 0, "Not finished", "(no answer)"},
    {"past the fifty states", "Damaged", 51, 0, "Damaged", "(no answer)"},
    {"characters that do not print",
     "Tab\there\x01"
     "and\xB0",
     states::ohio + 1, 0, "Tab here and", "Ohio"},
    {"no zero in the field", std::string(81, 'A'), states::ohio + 1, 0, nullptr, "Ohio"},
};

std::vector<uint8_t> record_of(const Case& c) {
    std::vector<uint8_t> bytes(question_record_size, 0);
    QuestionRecord r{};
    std::memcpy(r.question_text, c.text.data(), std::min(c.text.size(), sizeof r.question_text));
    r.answer_number = c.answer_number;
    r.answer_is_capital = c.answer_is_capital;
    std::memcpy(bytes.data(), &r, sizeof r);
    return bytes;
}

TEST(WorksheetLines, EachKindOfRecord) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<uint8_t> bytes = record_of(c);
        WorksheetLine lines[max_questions];
        ASSERT_EQ(worksheet_lines(bytes.data(), static_cast<int32_t>(bytes.size()), lines), 1);
        // A field with no zero is read to its end: 40 and 40 letters.
        std::string expected = c.question ? c.question : std::string(40, 'A') + " " + std::string(40, 'A');
        EXPECT_EQ(std::string(lines[0].question), expected);
        EXPECT_EQ(std::string(lines[0].answer), c.answer);
    }
}

TEST(WorksheetLines, WholeRecordsOnlyAndAtMostTwenty) {
    WorksheetLine lines[max_questions];
    std::vector<uint8_t> set;
    for (int i = 0; i < 22; ++i) {
        std::vector<uint8_t> r = record_of(cases[i % 2]);
        set.insert(set.end(), r.begin(), r.end());
    }
    EXPECT_EQ(worksheet_lines(set.data(), question_record_size - 1, lines), 0);
    EXPECT_EQ(worksheet_lines(set.data(), 3 * question_record_size + 100, lines), 3);
    EXPECT_EQ(std::string(lines[2].answer), "Idaho");
    EXPECT_EQ(worksheet_lines(set.data(), static_cast<int32_t>(set.size()), lines), max_questions);
    EXPECT_EQ(std::string(lines[19].answer), "Florida");
}

}  // namespace
