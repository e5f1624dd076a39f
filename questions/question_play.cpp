// SPDX-License-Identifier: GPL-2.0-or-later
// The question game: each question of a set is answered by driving the car
// with the compass keys to the state that answers it, with three tries.
#include "questions/question_play.h"

#include <cstdio>
#include <cstring>

#include "map/car_mark.h"
#include "map/compass_keys.h"
#include "map/map_drawing.h"
#include "pc/dos_files.h"
#include "questions/file_chooser.h"
#include "questions/question_disk.h"
#include "questions/question_record.h"
#include "screen/colour_roles.h"
#include "screen/display.h"
#include "screen/keys.h"
#include "screen/pictures.h"
#include "screen/text.h"
#include "sound/tune_player.h"
#include "states/geography.h"
#include "states/random_choices.h"

namespace {

using namespace compass;

// The set being played, read when it was chosen.
QuestionRecord question_table[max_questions];

// The direction memory lives for the whole game, not for one question: a
// move back can carry over into the next question (where cur and prev are
// the same state, so that move leaves the car where it is).
Direction last_dir = none;
bool go_back = false;

// Where the car is in one question.
struct CarPlace {
    int cur, prev;
    Point at;
    uint8_t under[car_background_size];
};

void put_car(CarPlace* car, Point p) {
    car->at = p;
    save_under_car(p, car->under);
    draw_car(p);
}

void erase_car(CarPlace* car) { restore_under_car(car->at, car->under); }

void show_display_name(const QuestionRecord& r, int state) {
    if (r.display_mode == display_state_name)
        show_place_name(state_names[state]);
    else if (r.display_mode == display_capital_name)
        show_place_name(capital_names[state]);
}

void draw_question(const char* question) { draw_text_wrapped(0, 23, 3, 0, 0, question); }

// The compass column of a direction key, -1 for any other key. A key
// pointing opposite to the last one pressed marks the next move as a move back.
int take_direction(int16_t key) {
    Direction d = none;
    int column = -1;
    if (key == 'N' || key == key_up)
        d = north, column = compass_north;
    else if (key == 'S' || key == key_down)
        d = south, column = compass_south;
    else if (key == 'E' || key == key_right)
        d = east, column = compass_east;
    else if (key == 'W' || key == key_left)
        d = west, column = compass_west;
    if (d == none) return -1;
    if (turns_back(last_dir, d)) go_back = true;
    last_dir = d;
    return column;
}

// Moves the car until RETURN (returns 1) or ESC (returns 0).
int drive_to_answer(const QuestionRecord& r, const char* question, CarPlace* car) {
    for (;;) {
        int16_t key = read_compass_key();
        if (key == key_return) return 1;
        if (key == key_escape) return 0;
        int column = take_direction(key);
        if (column < 0) continue;
        int next = compass_neighbours[car->cur][column];
        // Nothing moves, but the direction memory keeps what the key did to it.
        if (next == 0) continue;

        erase_car(car);
        if (go_back) {
            // Back to where the car came from, whatever lies in the direction pressed.
            go_back = false;
            int here = car->cur;
            car->cur = car->prev;
            car->prev = here;
        } else {
            car->prev = car->cur;
            car->cur = next - 1;
        }
        if (show_map_for(car->prev, car->cur) == 1) {
            draw_compass(car->cur, 1);
            draw_question(question);
        }
        put_car(car, label_points[car->cur]);
        show_display_name(r, car->cur);
    }
}

void say_right(const QuestionRecord& r) {
    char response[response_size + 1];
    copy_field(response, r.right_response, response_size);
    clear_message_rows();
    if (response[0] != 0) {
        draw_text(0, 23, colour_text, colour_background, 0, response);
    } else {
        std::snprintf(message_buffer, message_buffer_size, right_response_format, answer_name(r));
        draw_text(0, 23, colour_text, colour_background, 0, message_buffer);
    }
    delay(120);
}

void say_wrong_field(const char* field, const char* default_text) {
    char response[response_size + 1];
    copy_field(response, field, response_size);
    say_wrong(response, default_text);
}

// After the third wrong try: the car at the answer, on the answer's map.
// A record saved without an answer (0, or a number above 50) has none to show.
void show_correct_answer(const QuestionRecord& r, CarPlace* car) {
    int answer = answer_state(r);
    if (answer < 0) return;
    show_map_for(car->cur, answer);
    put_car(car, r.answer_is_capital == 1 ? capital_points[answer] : label_points[answer]);
    clear_message_rows();
    std::snprintf(message_buffer, message_buffer_size, correct_answer_format, answer_name(r));
    draw_text_wrapped(0, 23, 3, 0, 0, message_buffer);
    delay(170);
    erase_car(car);
}

// One question with up to three tries; returns 0 when the player pressed ESC.
int play_question(const QuestionRecord& r) {
    char question[question_text_size + 1];
    copy_field(question, r.question_text, question_text_size);

    CarPlace car{};
    car.cur = random_below(state_count);  // the start may be the answer itself
    car.prev = car.cur;
    show_map_for(-1, car.cur);
    draw_compass(car.cur, 1);

    for (int attempt = 1; attempt <= 3; ++attempt) {
        clear_message_rows();
        draw_question(question);
        put_car(&car, label_points[car.cur]);
        show_display_name(r, car.cur);
        if (drive_to_answer(r, question, &car) == 0) return 0;  // the car stays drawn

        if (car.cur == r.answer_number - 1) {
            say_right(r);
            erase_car(&car);
            return 1;
        }
        clear_message_rows();
        if (attempt == 1) {
            say_wrong_field(r.first_wrong_response, default_first_wrong_response);
            erase_car(&car);
        } else if (attempt == 2) {
            say_wrong_field(r.second_wrong_response, default_second_wrong_response);
            erase_car(&car);
        } else {
            say_wrong_field(r.third_wrong_response, default_third_wrong_response);
            erase_car(&car);
            show_correct_answer(r, &car);
        }
        // The next try goes on from where the car is now.
    }
    return 1;
}

// Reads the records of an open question file: as many as the first byte
// says, at most 20, and only whole records that are really in the file.
int read_question_records(int handle) {
    if (pc::dos_read(handle, &question_table[0], question_record_size) != question_record_size) return 0;
    int wanted = question_table[0].question_count;
    if (wanted > max_questions) wanted = max_questions;
    int present = wanted > 0 ? 1 : 0;
    while (present < wanted &&
           pc::dos_read(handle, &question_table[present], question_record_size) == question_record_size)
        ++present;
    return present;
}

}  // namespace

void show_place_name(const char* name) {
    clear_line(0);
    draw_text(static_cast<int16_t>(20 - static_cast<int>(std::strlen(name)) / 2), 0, colour_label, colour_bar, 0, name);
}

void clear_message_rows() {
    clear_line(23);
    clear_line(24);
}

void say_wrong(const char* response, const char* default_text) {
    clear_message_rows();
    blip();
    draw_text_wrapped(0, 23, 3, 0, 0, response[0] != 0 ? response : default_text);
    delay(250);
}

void play_questions() {
    set_graphics_mode(0);
    // When the file stays missing the compass keeps what it held.
    load_image(compass_image, compass_image_size, "nsew.pic", disk_master);

    char set_name[set_name_size];
    if (choose_question_file("CHOOSE A QUESTION FILE TO PLAY", set_name) == 0) return;
    char file_name[disk_file_name_size];
    question_file_path(file_name, set_name);
    set_graphics_mode(0);
    mark_graphics();

    // The file stays open while its questions are played.
    int handle = pc::dos_open(file_name, pc::open_read);
    if (handle < 0) return;
    int count = read_question_records(handle);
    last_dir = none;
    go_back = false;
    for (int q = 0; q < count; ++q)
        if (play_question(question_table[q]) == 0) break;
    pc::dos_close(handle);
}
