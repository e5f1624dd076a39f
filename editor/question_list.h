// SPDX-License-Identifier: GPL-2.0-or-later
// Walking through a set: the action bar, adding and deleting questions, and
// the question whether the set is to be saved.
#pragma once
#include <cstdint>

// The actions of the bar, in their order on row 23.
enum Action : int16_t { action_next = 0, action_last, action_modify, action_delete, action_add, action_quit };

extern int16_t current_question;  // 1..set_length, the question shown

// 1 when the author wants the set saved, else 0. A new set starts by adding questions.
int16_t edit_session(int16_t new_set_flag);
int16_t question_list();
int16_t action_bar(int16_t selected);
void add_questions();
void delete_question(int16_t number);
