// SPDX-License-Identifier: GPL-2.0-or-later
// Reading the game's events into trip-log records.
//
// A journey begins when its "Start:" and "End:" lines are drawn for start and
// goal that are not the journey under way (the same lines drawn again after a
// map change belong to it). A turn begins with "Which ... comes next?"; the
// answer is the row of echoed letters under it, ended by the last Enter or Esc
// read before the game draws anything else. What the game does next says what
// the answer was: "You're in" is HELP; "isn't a state!" and "Do you mean" the
// misspelling dialogue; "Press any key to continue" the penalty of every
// wrong answer. When the time runs out before that, the first sign after the
// answer tells: a wrong answer clears the message rows first, a move starts
// the driving tune or the clock.
//
// A question begins with the text drawn on row 23 after the chooser; RETURN
// ends a try, and the wait that follows tells right (1.2 s) from wrong
// (2.5 s), whatever words the author gave the responses.
#include "records/trip_log.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "records/regions.h"
#include "states/geography_tables.h"

namespace records {
namespace {

constexpr int key_enter = 0x0D;
constexpr int key_escape = 0x1B;
constexpr int clock_row = 21;
constexpr int delay_right = 120, delay_wrong = 250, delay_correct_answer = 170;

std::string unquote(const std::string& s) {
    std::string out;
    size_t i = 0;
    if (i < s.size() && s[i] == '"') ++i;
    for (; i < s.size() && s[i] != '"'; ++i) {
        if (s[i] != '\\' || i + 1 >= s.size()) {
            out += s[i];
            continue;
        }
        char c = s[++i];
        if (c == 'x' && i + 2 < s.size()) {
            out += static_cast<char>(std::strtol(s.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::string trimmed(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && s[a] == ' ') ++a;
    while (b > a && s[b - 1] == ' ') --b;
    return s.substr(a, b - a);
}

// Runs of spaces as one: the clock's "DAY  2" and " 9:05 am CST".
std::string squeezed(const std::string& s) {
    std::string out;
    for (char c : trimmed(s))
        if (c != ' ' || out.empty() || out.back() != ' ') out += c;
    return out;
}

void add_to_list(std::string* list, const std::string& item) {
    if (!list->empty()) *list += "; ";
    *list += item;
}

bool starts_with(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
bool ends_with(const std::string& s, const char* suffix) {
    size_t n = std::strlen(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// The text between a prefix and a suffix, when s has both.
bool between(const std::string& s, const char* prefix, const char* suffix, std::string* middle) {
    size_t a = std::strlen(prefix), b = std::strlen(suffix);
    if (s.size() < a + b || !starts_with(s, prefix) || !ends_with(s, suffix)) return false;
    *middle = s.substr(a, s.size() - a - b);
    return true;
}

// HELP as the game knows it: the first four letters, in any case.
bool is_help_text(const std::string& s) {
    if (s.size() < 4) return false;
    const char* help = "HELP";
    for (int i = 0; i < 4; ++i)
        if (std::toupper(static_cast<unsigned char>(s[i])) != help[i]) return false;
    return true;
}

// The state a state or capital name stands for, or -1.
int state_of(const std::string& name) {
    for (int s = 0; s < state_count; ++s)
        if (name == state_names[s] || name == capital_names[s]) return s;
    return -1;
}

// The fewest moves between two states over the borders and boat lines.
int fewest_moves(int from, int to) {
    if (from < 0 || to < 0) return -1;
    std::array<int, state_count> moves;
    moves.fill(-1);
    std::array<int, state_count> queue{};
    int head = 0, tail = 0;
    moves[from] = 0;
    queue[tail++] = from;
    while (head < tail) {
        int s = queue[head++];
        if (s == to) return moves[s];
        for (int slot = 0; slot < neighbour_slot_count; ++slot) {
            int n = neighbours[s][slot] - 1;
            if (n < 0) break;
            if (moves[n] >= 0) continue;
            moves[n] = moves[s] + 1;
            queue[tail++] = n;
        }
    }
    return -1;
}

}  // namespace

TripLog::TripLog(RecordSink sink, FileByte region_byte, WhenFn when, void* context)
    : sink_(sink), region_byte_(region_byte), when_(when), context_(context) {}

void TripLog::line(const std::string& transcript_line) {
    size_t space = transcript_line.find(' ');
    if (space == std::string::npos) return;
    stamp_ = std::atoi(transcript_line.c_str());
    size_t kind_end = transcript_line.find(' ', space + 1);
    std::string kind =
        transcript_line.substr(space + 1, kind_end == std::string::npos ? std::string::npos : kind_end - space - 1);
    std::string rest = kind_end == std::string::npos ? "" : transcript_line.substr(kind_end + 1);
    event(kind, rest);
}

void TripLog::event(const std::string& kind, const std::string& rest) {
    if (kind == "text") {
        // COL ROW COLOUR BACKGROUND XOR "TEXT"
        Text t;
        int* numbers[] = {&t.col, &t.row, &t.colour, &t.background, nullptr};
        const char* p = rest.c_str();
        for (int* number : numbers) {
            char* end = nullptr;
            long v = std::strtol(p, &end, 10);
            if (end == p || *end != ' ') return;
            if (number) *number = static_cast<int>(v);
            p = end + 1;
        }
        t.text = unquote(p);
        text_event(t);
        return;
    }
    if (kind == "key") {
        key_event(static_cast<int>(std::strtol(rest.c_str(), nullptr, 16)));
        return;
    }
    if (kind == "exit") {
        finish();
        return;
    }
    // Anything else drawn, loaded or played ends an answer that Enter or Esc closed.
    if (turn_ == Turn::answering && (last_key_ == key_enter || last_key_ == key_escape)) end_answer();
    if (kind == "load") {
        size_t arrow = rest.rfind("-> ");
        std::string name = unquote(rest);
        bool loaded = arrow != std::string::npos && rest.compare(arrow + 3, std::string::npos, "1") == 0;
        std::string lower;
        for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (ends_with(lower, "region.byt")) {
            region_ = loaded && region_byte_ ? region_byte_(name) : -1;
        } else if (lower == "menu1") {
            // Back at the main menu: whatever was under way has ended.
            if (journey_) end_journey("not finished");
            if (quiz_) end_quiz();
            chooser_ = false;
        }
        return;
    }
    if (kind == "clear") {
        if (turn_ == Turn::resolving && !decided_ && std::atoi(rest.c_str()) == 23) {
            first_sign_wrong_ = true;
            decided_ = true;
        }
        return;
    }
    if (kind == "tune") {
        if (turn_ == Turn::resolving && !decided_) decided_ = true;  // the driving tune: a move
        return;
    }
    if (kind == "delay" && quiz_) {
        int hundredths = std::atoi(rest.c_str());
        if (answered_ && hundredths == delay_right) {
            answered_ = false;
            if (question_.answer.empty()) question_.answer = place_;
            end_question("right");
        } else if (answered_ && hundredths == delay_wrong) {
            answered_ = false;
            if (question_.tries >= 3) over_ = true;
        } else if (over_ && hundredths == delay_correct_answer) {
            end_question("wrong");
        }
    }
}

void TripLog::key_event(int code) {
    last_key_ = code;
    if (turn_ == Turn::asking) {
        int c = std::toupper(code & 0xFF);
        if (c == 'Y') {
            add_to_list(&trip_.misspellings, typed_ + " -> " + offered_ + " (accepted)");
            turn_ = Turn::resolving;
            decided_ = false;
            first_sign_wrong_ = false;
        } else if (c == 'N') {
            add_to_list(&trip_.misspellings, typed_ + " -> " + offered_ + " (refused)");
            turn_ = Turn::resolving;
            decided_ = true;
            wrong_ = true;
        }
        return;
    }
    if (chooser_) {
        if (code == key_enter) {
            chooser_ = false;
            if (!highlighted_.empty()) {
                if (quiz_) end_quiz();
                quiz_ = true;
                question_number_ = 0;
                question_ = Record{};
                question_.set = highlighted_;
                asked_ = answered_ = over_ = false;
                place_.clear();
            }
        } else if (code == key_escape) {
            chooser_ = false;
        }
        return;
    }
    if (quiz_ && asked_) {
        if (code == key_enter) {
            asked_ = false;
            answered_ = true;
            ++question_.tries;
            if (!place_.empty()) place_shown_ = true;
            if (question_.tries > 1) question_.answers_given += "; ";
            question_.answers_given += place_;
        } else if (code == key_escape) {
            asked_ = false;
            end_question("left");
            end_quiz();
        }
    }
}

void TripLog::text_event(const Text& t) {
    const std::string& s = t.text;
    // The echo of a typed letter on the answer line.
    if (turn_ == Turn::answering && t.row == 24 && s.size() == 1 && t.col < 40) {
        if (s[0] == ' ' && t.col == entry_cursor_ - 1) {
            entry_cursor_ = t.col;  // Backspace
        } else {
            entry_[t.col] = s[0];
            entry_cursor_ = t.col + 1;
        }
        return;
    }
    if (turn_ == Turn::answering && (last_key_ == key_enter || last_key_ == key_escape)) end_answer();
    if (t.row == clock_row && t.colour == 3) {
        if (t.col == 6) day_text_ = s;
        if (t.col == 13) time_text_ = s;
        if (turn_ == Turn::resolving) decided_ = true;  // the clock of a move's first step
    }

    // The question chooser and the question game.
    if (s == "CHOOSE A QUESTION FILE TO PLAY") {
        chooser_ = true;
        highlighted_.clear();
        return;
    }
    if (chooser_) {
        if (t.col == 5 && t.row >= 4 && t.row <= 13 && t.colour == 2 && t.background == 3) highlighted_ = trimmed(s);
        return;
    }
    if (quiz_) {
        question_text_event(t);
        return;
    }

    // Journeys.
    if (t.col == 7 && t.row == 18 && t.colour == 3) {
        shown_start_ = s;
        return;
    }
    if (t.col == 5 && t.row == 19 && t.colour == 3) {
        shown_goal_ = s;
        if (!journey_ || shown_start_ != trip_.start || shown_goal_ != trip_.goal) begin_journey();
        return;
    }
    if (!journey_) return;
    if (s == "By:" && t.row == 20) {
        trip_.clock = "on";
        return;
    }
    std::string word;
    if (t.col == 0 && t.row == 23 && between(trimmed(s), "Which ", " comes next?", &word)) {
        end_turn(false);
        trip_.names = trimmed(word) == "capital" ? "capitals" : "states";
        turn_ = Turn::answering;
        std::memset(entry_, 0, sizeof entry_);
        entry_cursor_ = 0;
        last_key_ = -1;
        return;
    }
    // A name with no bordering words ends in "!" too, so only the whole message counts.
    if (turn_ == Turn::resolving && between(s, "Do you mean ", " (y/n) ? ", &offered_)) {
        turn_ = Turn::asking;
        return;
    }
    if (turn_ == Turn::resolving && s == "Press any key to continue") {
        wrong_ = true;  // the penalty of every wrong answer
        return;
    }
    if (s == "You made it! Congratulations!") {
        end_turn(false);
        trip_.game_time = trip_.clock == "on" ? squeezed(day_text_) + " " + squeezed(time_text_) : "";
        end_journey("arrived");
        return;
    }
    if (s == "  YOU ARE OUT OF TIME  ") {
        end_turn(true);
        trip_.game_time = squeezed(day_text_) + " " + squeezed(time_text_);
        end_journey("out of time");
    }
}

void TripLog::begin_journey() {
    if (journey_) end_journey("not finished");
    journey_ = true;
    trip_ = Record{};
    trip_.stamp = stamp_;
    trip_.activity = "journey";
    trip_.names = "states";
    trip_.clock = "off";
    trip_.region = region_ >= 0 ? region_name(region_) : "";
    trip_.start = shown_start_;
    trip_.goal = shown_goal_;
    trip_.shortest = fewest_moves(state_of(shown_start_), state_of(shown_goal_));
    turn_ = Turn::none;
}

void TripLog::end_answer() {
    int length = std::min(entry_cursor_, 40);
    std::string answer(entry_, entry_ + length);
    for (char& c : answer)
        if (c == 0) c = ' ';
    // A space typed first is shown but not kept.
    size_t first = answer.find_first_not_of(' ');
    typed_ = first == std::string::npos ? "" : answer.substr(first);
    if (last_key_ == key_escape) {
        turn_ = Turn::none;
        end_journey("left");
        return;
    }
    help_turn_ = is_help_text(typed_);
    if (help_turn_) ++trip_.help;
    wrong_ = first_sign_wrong_ = false;
    decided_ = help_turn_;
    turn_ = Turn::resolving;
}

// (An answer still being typed when the journey ends was never taken.)
void TripLog::end_turn(bool out_of_time) {
    if (!journey_) return;
    if (turn_ == Turn::resolving || turn_ == Turn::asking) {
        // A wrong answer whose hour ran the time out shows no penalty line,
        // but it cleared the message rows before anything else.
        if (turn_ == Turn::asking || (out_of_time && first_sign_wrong_)) wrong_ = true;
        if (help_turn_) {
        } else if (wrong_) {
            add_to_list(&trip_.wrong_answers, typed_);
        } else {
            ++trip_.moves;
        }
    }
    turn_ = Turn::none;
}

void TripLog::end_journey(const std::string& result) {
    if (!journey_) return;
    if (result == "not finished") end_turn(false);
    journey_ = false;
    turn_ = Turn::none;
    trip_.result = result;
    emit(&trip_);
}

void TripLog::question_text_event(const Text& t) {
    const std::string& s = t.text;
    if (t.row == 0 && t.colour == 2 && t.background == 3) {
        place_ = trimmed(s);
        return;
    }
    if (t.col != 0 || t.colour != 3 || t.background != 0 || (t.row != 23 && t.row != 24)) return;
    std::string name;
    if (answered_) {
        if (t.row == 23 && between(s, "Good, ", " is correct!", &name)) question_.answer = name;
        return;
    }
    if (over_) {
        if (t.row == 24) return;
        if (between(s, "The correct answer is ", ".", &name)) {
            question_.answer = name;
            return;
        }
        end_question("wrong");  // no answer to show: the next question follows
    }
    if (t.row == 23) {
        if (question_.question == 0) {
            question_.activity = "question";
            question_.stamp = stamp_;
            question_.question = ++question_number_;
            place_shown_ = false;
            place_.clear();
        }
        if (question_.tries == 0) {
            question_line_ = s;
            question_rest_.clear();
        }
        asked_ = true;
    } else if (asked_ && question_.tries == 0) {
        question_rest_ = s;
    }
}

void TripLog::end_question(const std::string& result) {
    over_ = false;
    answered_ = false;
    if (question_.question == 0) return;
    // The second screen line carries on the first when the first is full.
    question_.question_text = question_line_.size() >= 40 && !trimmed(question_rest_).empty()
                                  ? trimmed(question_line_) + " " + trimmed(question_rest_)
                                  : trimmed(question_line_);
    question_.result = result;
    emit(&question_);
    std::string set = question_.set;
    question_ = Record{};
    question_.set = set;
}

void TripLog::end_quiz() {
    if (over_) end_question("wrong");
    if (question_.question != 0 && (asked_ || answered_)) end_question("not finished");
    quiz_ = false;
    asked_ = answered_ = over_ = false;
}

void TripLog::finish() {
    if (journey_) end_journey("not finished");
    if (quiz_) end_quiz();
}

void TripLog::emit(Record* r) {
    if (r->activity == "question" && !place_shown_) r->answers_given.clear();
    if (when_) when_(r->stamp, stamp_, &r->date, &r->time, context_);
    if (sink_) sink_(*r, context_);
}

}  // namespace records
