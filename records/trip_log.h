// SPDX-License-Identifier: GPL-2.0-or-later
// The trip log: the record of every journey and every question a player
// played, made from the game's transcript events alone (the texts it draws,
// the keys it reads, the files it loads, its tunes and delays), the same way
// live in the window and on the page, and afterwards from saved transcripts
// (korvtool report). It changes nothing in the game and asks nothing of it.
#pragma once
#include <string>

namespace records {

struct Record {
    std::string date, time;  // when it began, as the embedding tells it
    int stamp = 0;           // hundredths into the run when it began
    std::string activity;    // "journey" or "question"
    // A journey.
    std::string names;   // "states" or "capitals"
    std::string clock;   // "on" or "off"
    std::string region;  // the region's name (regions.h); empty when not known
    std::string start, goal;
    // journey: "arrived", "out of time", "left" (Esc) or "not finished";
    // question: "right", "wrong", "left" or "not finished"
    std::string result;
    std::string game_time;  // the journey clock at arrival or when the time ran out: "DAY 2 2:05 pm CST"
    int moves = 0;
    int shortest = -1;          // the fewest moves from start to goal; -1 when not known
    std::string wrong_answers;  // as typed, "; " between them
    std::string misspellings;   // "Tenesee -> Tennessee (accepted); ..."
    int help = 0;
    // A question.
    std::string set;
    int question = 0;  // its number in the set, from 1
    std::string question_text;
    int tries = 0;
    std::string answer;         // the right answer, when the game named it
    std::string answers_given;  // the place under the car at each RETURN, "; " between; empty when never shown
};

class TripLog {
public:
    // Plain functions with the embedding's context (the page's build counts
    // every byte of its download).
    using RecordSink = void (*)(const Record& record, void* context);
    // The first byte of a file named as the game named it, or -1.
    using FileByte = int (*)(const std::string& dos_name);
    // Fills in the date and time of a record that began at a stamp and ends now.
    using WhenFn = void (*)(int stamp, int now_stamp, std::string* date, std::string* time, void* context);

    explicit TripLog(RecordSink sink, FileByte region_byte = nullptr, WhenFn when = nullptr, void* context = nullptr);
    // One transcript line, "STAMP EVENT".
    void line(const std::string& transcript_line);
    // The end of the run: a journey or question under way is "not finished".
    void finish();

private:
    struct Text {
        int col = 0, row = 0, colour = 0, background = 0;
        std::string text;
    };
    void event(const std::string& kind, const std::string& rest);
    void text_event(const Text& t);
    void key_event(int code);
    void emit(Record* r);
    // Journeys.
    void begin_journey();
    void end_answer();
    void end_turn(bool out_of_time);
    void end_journey(const std::string& result);
    // Questions.
    void question_text_event(const Text& t);
    void end_question(const std::string& result);
    void end_quiz();

    RecordSink sink_;
    FileByte region_byte_;
    WhenFn when_;
    void* context_;
    int stamp_ = 0;
    int region_ = -1;
    std::string day_text_, time_text_;  // the journey clock's row as last drawn

    // The journey under way.
    bool journey_ = false;
    Record trip_;
    std::string shown_start_, shown_goal_;
    enum class Turn { none, answering, resolving, asking, over };
    Turn turn_ = Turn::none;
    char entry_[41] = {};
    int entry_cursor_ = 0;
    int last_key_ = -1;
    std::string typed_, offered_;
    bool help_turn_ = false;
    bool wrong_ = false;             // the penalty was seen, or the misspelling refused
    bool decided_ = false;           // the first sign after the answer has come
    bool first_sign_wrong_ = false;  // and it was the message rows cleared

    // The question game.
    bool chooser_ = false;
    std::string highlighted_;
    bool quiz_ = false;
    Record question_;
    bool asked_ = false;     // a question's text is up and RETURN not yet pressed
    bool answered_ = false;  // RETURN pressed, its response not yet seen
    bool over_ = false;      // the question is done, its record not yet given
    int question_number_ = 0;
    std::string place_;
    bool place_shown_ = false;                   // a question showed the place under the car
    std::string question_line_, question_rest_;  // the question's two screen lines
};

}  // namespace records
