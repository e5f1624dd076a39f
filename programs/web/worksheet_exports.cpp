// SPDX-License-Identifier: GPL-2.0-or-later
// What the page prints as worksheets ("Print this set", "Print a blank
// map"), made by the same code as korvtool worksheet and blank-map
// (questions/worksheet, map/blank_map) and called by the page through
// programs/web/worksheets.js. The page copies the bytes in, the program hands
// text and pixels back; nothing here waits, so a call is safe while the
// program itself is asleep.
#include <emscripten.h>

#include <cstdint>
#include <string>

#include "map/blank_map.h"
#include "questions/worksheet.h"
#include "screen/display.h"
#include "states/geography_tables.h"

namespace {

// A question file or a map picture, whichever is the larger.
uint8_t input[full_screen_image_size];
uint8_t outline[blank_map_width * blank_map_height];
std::string text;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE uint8_t* korv_web_print_input() { return input; }

EMSCRIPTEN_KEEPALIVE int32_t korv_web_print_input_size() { return static_cast<int32_t>(sizeof input); }

// "question\tanswer\n" a question of the set of size bytes in the input.
EMSCRIPTEN_KEEPALIVE const char* korv_web_worksheet(int32_t size) {
    static WorksheetLine lines[max_questions];
    int count = worksheet_lines(input, size, lines);
    text.clear();
    for (int i = 0; i < count; ++i) text += std::string(lines[i].question) + "\t" + lines[i].answer + "\n";
    return text.c_str();
}

// The outline of the map picture of size bytes in the input, one byte a
// pixel (1 ink, 0 paper), or null for a picture that is no map.
EMSCRIPTEN_KEEPALIVE const uint8_t* korv_web_blank_map(int32_t size) {
    return blank_map_outline(input, size, outline) == 1 ? outline : nullptr;
}

// "number\tstate\tx\ty\n" a state of the blank map.
EMSCRIPTEN_KEEPALIVE const char* korv_web_blank_map_labels() {
    BlankMapLabel labels[state_count];
    int count = blank_map_labels(labels);
    text.clear();
    for (int i = 0; i < count; ++i)
        text += std::to_string(labels[i].number) + "\t" + state_names[labels[i].state] + "\t" +
                std::to_string(labels[i].at.x) + "\t" + std::to_string(labels[i].at.y) + "\n";
    return text.c_str();
}
}
