// SPDX-License-Identifier: GPL-2.0-or-later
// The question file: 1 to 20 records of 256 bytes stored back to back, the
// first record's first byte saying how many. The game reads these files, the
// editor reads and writes them, korvtool converts them to and from text.
#pragma once
#include <cstddef>
#include <cstdint>

inline constexpr int question_record_size = 256;
inline constexpr int max_questions = 20;
inline constexpr int question_text_size = 81;    // 80 characters and the zero
inline constexpr int response_size = 41;         // 40 characters and the zero
inline constexpr int question_line_length = 40;  // characters 0-39 on the first line, 40-79 on the second

// display_mode: what the game shows on row 0 while the player moves.
inline constexpr uint8_t display_no_name = 0;
inline constexpr uint8_t display_state_name = 1;  // what a new question starts with
inline constexpr uint8_t display_capital_name = 2;

// Every text is ASCII ended by a zero byte; what follows the zero means
// nothing. The third wrong response comes before the first and the second:
// that is the layout the files have always had.
struct QuestionRecord {
    uint8_t question_count;  // first record only: the number of records; 0 in the others
    uint8_t reserved[7];
    uint8_t display_mode;
    char question_text[question_text_size];
    uint8_t answer_number;      // 1-50: state number + 1; 0: no answer entered
    uint8_t answer_is_capital;  // 1: the answer is named by the state's capital
    char right_response[response_size];
    char third_wrong_response[response_size];
    char first_wrong_response[response_size];
    char second_wrong_response[response_size];
};

static_assert(sizeof(QuestionRecord) == question_record_size);
static_assert(offsetof(QuestionRecord, question_count) == 0);
static_assert(offsetof(QuestionRecord, reserved) == 1);
static_assert(offsetof(QuestionRecord, display_mode) == 8);
static_assert(offsetof(QuestionRecord, question_text) == 9);
static_assert(offsetof(QuestionRecord, answer_number) == 90);
static_assert(offsetof(QuestionRecord, answer_is_capital) == 91);
static_assert(offsetof(QuestionRecord, right_response) == 92);
static_assert(offsetof(QuestionRecord, third_wrong_response) == 133);
static_assert(offsetof(QuestionRecord, first_wrong_response) == 174);
static_assert(offsetof(QuestionRecord, second_wrong_response) == 215);

// What an empty response stands for. The right response's default is a
// format filled with the answer's name.
inline constexpr char right_response_format[] = "Good, %s is correct!";
inline constexpr char default_first_wrong_response[] = "No, that's wrong.  Try again.";
inline constexpr char default_second_wrong_response[] = "That's still wrong, try one more time.";
inline constexpr char default_third_wrong_response[] = "No, that is still incorrect.";
inline constexpr char correct_answer_format[] = "The correct answer is %s.";

// The number of characters of a text field: up to its zero, or the whole
// field when it holds no zero (a damaged file never makes a reader run on
// into the next field).
int field_length(const char* field, int field_size);
// Copies a text field into out, which has room for field_size + 1 bytes,
// and ends it with a zero.
void copy_field(char* out, const char* field, int field_size);

// The state (0-49) that answers the record, or -1 when answer_number is 0
// (no answer entered) or above 50.
int answer_state(const QuestionRecord& record);
// The answer's name as the game shows it: the capital's name when
// answer_is_capital is 1, else the state's name; nullptr without an answer.
const char* answer_name(const QuestionRecord& record);
