// SPDX-License-Identifier: GPL-2.0-or-later
// "korvtool qst2txt FILE..." and "korvtool txt2qst [--index] IN.txt OUTDIR":
// question sets as text that a teacher can write in any text editor, and
// back. The text form (one question a block):
//
//   disk: US GEOGRAPHY              the disk's name, for QUESTION.KRV
//   set: CAPITALS                   starts a set: the file CAPITALS.QST
//   question: Which state has Columbus as its
//           : capital city?         second screen line (the first is padded to 40)
//   answer: Ohio                    a state's name, a capital's name, "none" or a number
//   display: state                  none, state or capital (or a number); state when left out
//   right: ...                      the responses; left out: the game's default
//   wrong 1: ...    wrong 2: ...    wrong 3: ...
//
// Lines starting with '#' are comments. Values lose their outer spaces;
// a value in double quotes keeps them. "\\" is a backslash and "\xHH" any
// byte. tools/questions/README.md describes the format for authors.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "questions/question_disk.h"
#include "questions/question_record.h"
#include "states/geography_tables.h"
#include "tools/korvtool/korvtool.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t max_set_name = 8;  // DOS keeps eight characters of a file name
constexpr size_t max_disk_name = disk_name_size - 1;

// ---------------------------------------------------------------- values

std::string trim(const std::string& text) {
    size_t a = text.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    size_t b = text.find_last_not_of(" \t");
    return text.substr(a, b - a + 1);
}

std::string fold(const std::string& text) {
    std::string out = text;
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The bytes a value stands for: quotes removed, escapes decoded. Returns
// false with a message for a character the game cannot show.
bool decode_value(const std::string& raw, std::string* out, std::string* error) {
    std::string text = trim(raw);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    out->clear();
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\\' && i + 1 < text.size() && text[i + 1] == '\\') {
            out->push_back('\\');
            ++i;
        } else if (c == '\\' && i + 3 < text.size() && text[i + 1] == 'x' && std::isxdigit(text[i + 2]) &&
                   std::isxdigit(text[i + 3])) {
            int value = std::stoi(text.substr(i + 2, 2), nullptr, 16);
            if (value == 0) {
                *error = "\\x00 would end the text early";
                return false;
            }
            out->push_back(static_cast<char>(value));
            i += 3;
        } else if (c < 0x20 || c > 0x7E) {
            *error = "only plain ASCII letters, digits, spaces and punctuation can be shown";
            return false;
        } else {
            out->push_back(static_cast<char>(c));
        }
    }
    return true;
}

// How a text field is written back: escaped, and quoted when its outer
// spaces or quotes would otherwise be lost.
std::string encode_value(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c > 0x7E) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    bool needs_quotes = !out.empty() && (out.front() == ' ' || out.back() == ' ' ||
                                         (out.size() >= 2 && out.front() == '"' && out.back() == '"'));
    return needs_quotes ? "\"" + out + "\"" : out;
}

std::string field_text(const char* field, int size) { return std::string(field, field_length(field, size)); }

void put_text(char* field, int size, const std::string& text) {
    std::memset(field, 0, static_cast<size_t>(size));
    std::memcpy(field, text.data(), text.size());  // the caller has checked that it fits with its zero
}

// ---------------------------------------------------------------- answers

bool same_name(const std::string& a, const char* b) { return fold(a) == fold(b); }

// answer_number and answer_is_capital for an answer value.
bool parse_answer(const std::string& value, QuestionRecord* r, std::string* error) {
    r->answer_number = 0;
    r->answer_is_capital = 0;
    if (same_name(value, "none")) return true;
    for (int s = 0; s < state_count; ++s)
        if (same_name(value, state_names[s])) {
            r->answer_number = static_cast<uint8_t>(s + 1);
            return true;
        }
    for (int s = 0; s < state_count; ++s)
        if (same_name(value, capital_names[s])) {
            r->answer_number = static_cast<uint8_t>(s + 1);
            r->answer_is_capital = 1;
            return true;
        }
    for (const OtherSpelling& a : other_capital_spellings)
        if (same_name(value, a.name)) {
            r->answer_number = static_cast<uint8_t>(a.state + 1);
            r->answer_is_capital = 1;
            return true;
        }
    // A raw number, for files that hold something the names cannot say.
    std::istringstream in(value);
    int number = -1;
    std::string rest;
    if (in >> number && number >= 0 && number <= 255 && !(in >> rest)) {
        r->answer_number = static_cast<uint8_t>(number);
        return true;
    }
    *error = "'" + value + "' is not the name of a state or of a capital";
    return false;
}

std::string answer_value(const QuestionRecord& r, const std::string& where) {
    if (r.answer_number == 0) return "none";
    if (r.answer_number > state_count) {
        std::fprintf(stderr, "korvtool: %s: answer number %d names no state\n", where.c_str(), r.answer_number);
        return std::to_string(r.answer_number);
    }
    if (r.answer_is_capital > 1)
        std::fprintf(stderr, "korvtool: %s: answer kind %d is read as a state\n", where.c_str(), r.answer_is_capital);
    return answer_name(r);
}

bool parse_display(const std::string& value, QuestionRecord* r, std::string* error) {
    const char* names[] = {"none", "state", "capital"};
    for (int m = 0; m < 3; ++m)
        if (same_name(value, names[m])) {
            r->display_mode = static_cast<uint8_t>(m);
            return true;
        }
    std::istringstream in(value);
    int number = -1;
    std::string rest;
    if (in >> number && number >= 0 && number <= 255 && !(in >> rest)) {
        r->display_mode = static_cast<uint8_t>(number);
        return true;
    }
    *error = "display is none, state or capital";
    return false;
}

std::string display_value(uint8_t mode) {
    if (mode == display_no_name) return "none";
    if (mode == display_state_name) return "state";
    if (mode == display_capital_name) return "capital";
    return std::to_string(mode);
}

// ---------------------------------------------------------------- qst2txt

// The disk name of an index file, as the readers take it.
bool print_index(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    uint8_t image[index_file_size] = {};
    in.read(reinterpret_cast<char*>(image), index_file_size);
    if (!in && in.gcount() == 0) {
        std::fprintf(stderr, "korvtool: cannot read %s\n", path.string().c_str());
        return false;
    }
    std::string name = field_text(reinterpret_cast<const char*>(image + disk_name_offset), disk_name_size - 1);
    std::printf("disk: %s\n\n", encode_value(name).c_str());
    return true;
}

void print_question(const QuestionRecord& r, const std::string& where) {
    std::string question = field_text(r.question_text, question_text_size);
    if (question.size() <= static_cast<size_t>(question_line_length)) {
        std::printf("question: %s\n", encode_value(question).c_str());
    } else {
        // The two screen lines; padding at the end of the first comes back
        // when the text is read again.
        std::string first = question.substr(0, question_line_length);
        first.erase(first.find_last_not_of(' ') + 1);
        std::printf("question: %s\n", encode_value(first).c_str());
        std::printf("        : %s\n", encode_value(question.substr(question_line_length)).c_str());
    }
    std::printf("answer: %s\n", answer_value(r, where).c_str());
    std::printf("display: %s\n", display_value(r.display_mode).c_str());
    struct Response {
        const char* key;
        const char* field;
    } responses[] = {{"right", r.right_response},
                     {"wrong 1", r.first_wrong_response},
                     {"wrong 2", r.second_wrong_response},
                     {"wrong 3", r.third_wrong_response}};
    for (const Response& response : responses) {
        std::string text = field_text(response.field, response_size);
        if (!text.empty()) std::printf("%s: %s\n", response.key, encode_value(text).c_str());
    }
    std::printf("\n");
}

// A question file as the game reads it: as many whole records as the first
// byte says, at most 20.
bool print_set(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "korvtool: cannot read %s\n", path.string().c_str());
        return false;
    }
    std::vector<QuestionRecord> records;
    QuestionRecord r;
    while (records.size() < static_cast<size_t>(max_questions) && in.read(reinterpret_cast<char*>(&r), sizeof r))
        records.push_back(r);
    std::string where = path.filename().string();
    int wanted = records.empty() ? 0 : records[0].question_count;
    if (wanted > max_questions || static_cast<size_t>(wanted) > records.size())
        std::fprintf(stderr, "korvtool: %s: says %d questions, the game plays %zu\n", where.c_str(), wanted,
                     std::min<size_t>(records.size(), static_cast<size_t>(std::min(wanted, max_questions))));
    if (wanted == 0) std::fprintf(stderr, "korvtool: %s: holds no question\n", where.c_str());
    records.resize(std::min<size_t>(records.size(), static_cast<size_t>(wanted)));

    std::printf("set: %s\n\n", path.stem().string().c_str());
    for (size_t i = 0; i < records.size(); ++i)
        print_question(records[i], where + " question " + std::to_string(i + 1));
    return true;
}

int qst2txt_command(const std::vector<std::string>& args) {
    if (args.empty()) {
        std::fprintf(stderr, "usage: korvtool qst2txt FILE.QST... (QUESTION.KRV prints the disk name)\n");
        return 2;
    }
    bool ok = true;
    for (const std::string& name : args) {
        fs::path path(name);
        ok = (fold(path.filename().string()) == fold(index_file_name) ? print_index(path) : print_set(path)) && ok;
    }
    return ok ? 0 : 1;
}

// ---------------------------------------------------------------- txt2qst

struct Set {
    std::string name;
    std::vector<QuestionRecord> questions;
};

struct Source {
    std::string disk_name;
    bool has_disk = false;
    std::vector<Set> sets;
};

class Parser {
public:
    explicit Parser(std::string file) : file_(std::move(file)) {}

    bool parse(std::istream& in, Source* source) {
        std::string line;
        while (std::getline(in, line)) {
            ++line_number_;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (trim(line).empty() || trim(line)[0] == '#') continue;
            size_t colon = line.find(':');
            if (colon == std::string::npos) return fail("expected 'key: value'");
            // "wrong 1", "Wrong1" and "WRONG 1" are one key.
            std::string key;
            for (char c : fold(line.substr(0, colon)))
                if (c != ' ' && c != '\t') key.push_back(c);
            std::string raw = line.substr(colon + 1);
            if (!take(key, raw, source)) return false;
        }
        if (!end_question()) return false;
        return end_set();
    }

    int warnings() const { return warnings_; }

private:
    bool fail(const std::string& message) {
        std::fprintf(stderr, "%s:%d: %s\n", file_.c_str(), line_number_, message.c_str());
        return false;
    }
    void warn(int line, const std::string& message) {
        std::fprintf(stderr, "%s:%d: warning: %s\n", file_.c_str(), line, message.c_str());
        ++warnings_;
    }

    bool value(const std::string& raw, std::string* out) {
        std::string error;
        if (!decode_value(raw, out, &error)) return fail(error);
        return true;
    }

    bool text_field(const std::string& raw, char* field, int size, const char* what) {
        std::string text;
        if (!value(raw, &text)) return false;
        if (text.size() > static_cast<size_t>(size - 1))
            return fail(std::string(what) + " is " + std::to_string(text.size()) + " characters long, at most " +
                        std::to_string(size - 1) + " fit");
        put_text(field, size, text);
        return true;
    }

    bool take(const std::string& key, const std::string& raw, Source* source) {
        if (key == "DISK") {
            if (source->has_disk) return fail("a second disk line");
            if (!value(raw, &source->disk_name)) return false;
            if (source->disk_name.size() > max_disk_name)
                return fail("a disk name holds at most " + std::to_string(max_disk_name) + " characters");
            source->has_disk = true;
            return true;
        }
        if (key == "SET") {
            if (!end_question() || !end_set()) return false;
            std::string name;
            if (!value(raw, &name)) return false;
            if (name.empty() || name.size() > max_set_name) return fail("a set name has 1 to 8 characters");
            for (char c : name)
                if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
                    return fail("a set name holds letters, digits and '_' only");
            for (const Set& s : source->sets)
                if (fold(s.name) == fold(name)) return fail("a second set named " + name);
            source->sets.push_back(Set{name, {}});
            sets_ = &source->sets;
            return true;
        }
        if (key == "QUESTION") {
            if (!sets_) return fail("a question before the first 'set:' line");
            if (!end_question()) return false;
            in_question_ = true;
            question_line_ = line_number_;
            seen_.clear();
            record_ = QuestionRecord{};
            record_.display_mode = display_state_name;
            second_line_ = false;
            if (!value(raw, &first_line_)) return false;
            return true;
        }
        if (!in_question_) return fail("'" + key + ":' outside a question");
        if (key.empty()) {
            // The question's second screen line.
            if (second_line_ || seen_.size() > 0) return fail("a second line belongs right after 'question:'");
            if (first_line_.size() > static_cast<size_t>(question_line_length))
                return fail("the first line of a question holds 40 characters when a second line follows");
            std::string second;
            if (!value(raw, &second)) return false;
            first_line_.append(question_line_length - first_line_.size(), ' ');
            first_line_ += second;
            second_line_ = true;
            return true;
        }
        for (const std::string& k : seen_)
            if (k == key) return fail("a second '" + key + ":' in one question");
        seen_.push_back(key);
        std::string text, error;
        if (key == "ANSWER") {
            if (!value(raw, &text)) return false;
            if (!parse_answer(text, &record_, &error)) return fail(error);
            return true;
        }
        if (key == "DISPLAY") {
            if (!value(raw, &text)) return false;
            if (!parse_display(text, &record_, &error)) return fail(error);
            return true;
        }
        if (key == "RIGHT") return text_field(raw, record_.right_response, response_size, "the response");
        if (key == "WRONG1") return text_field(raw, record_.first_wrong_response, response_size, "the response");
        if (key == "WRONG2") return text_field(raw, record_.second_wrong_response, response_size, "the response");
        if (key == "WRONG3") return text_field(raw, record_.third_wrong_response, response_size, "the response");
        return fail("unknown key '" + key + "' (question, answer, display, right, wrong 1, wrong 2, wrong 3)");
    }

    bool end_question() {
        if (!in_question_) return true;
        in_question_ = false;
        bool has_answer = false;
        for (const std::string& k : seen_) has_answer = has_answer || k == "ANSWER";
        if (!has_answer) {
            line_number_ = question_line_;
            return fail("the question has no 'answer:' line");
        }
        if (first_line_.size() > static_cast<size_t>(question_text_size - 1)) {
            line_number_ = question_line_;
            return fail("the question is " + std::to_string(first_line_.size()) + " characters long, at most 80 fit");
        }
        if (!second_line_ && first_line_.size() > static_cast<size_t>(question_line_length) &&
            first_line_[question_line_length - 1] != ' ' && first_line_[question_line_length] != ' ')
            warn(question_line_,
                 "the screen line breaks inside a word after \"" + first_line_.substr(0, question_line_length) + "\"");
        put_text(record_.question_text, question_text_size, first_line_);
        Set& set = sets_->back();
        if (set.questions.size() == static_cast<size_t>(max_questions)) {
            line_number_ = question_line_;
            return fail("a set holds at most 20 questions");
        }
        set.questions.push_back(record_);
        return true;
    }

    bool end_set() {
        if (!sets_ || sets_->empty()) return true;
        if (sets_->back().questions.empty()) return fail("set " + sets_->back().name + " has no question");
        return true;
    }

    std::string file_;
    int line_number_ = 0;
    int warnings_ = 0;
    std::vector<Set>* sets_ = nullptr;
    bool in_question_ = false;
    int question_line_ = 0;
    std::vector<std::string> seen_;
    QuestionRecord record_{};
    std::string first_line_;
    bool second_line_ = false;
};

bool write_bytes(const fs::path& path, const void* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    if (!out) {
        std::fprintf(stderr, "korvtool: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

int txt2qst_command(const std::vector<std::string>& args) {
    bool index = false;
    std::vector<std::string> names;
    for (const std::string& a : args) {
        if (a == "--index")
            index = true;
        else
            names.push_back(a);
    }
    if (names.size() != 2) {
        std::fprintf(stderr,
                     "usage: korvtool txt2qst [--index] IN.txt OUTDIR\n"
                     "  --index also writes QUESTION.KRV with the name of the 'disk:' line\n");
        return 2;
    }
    std::ifstream in(names[0]);
    if (!in) {
        std::fprintf(stderr, "korvtool: cannot read %s\n", names[0].c_str());
        return 1;
    }
    Source source;
    Parser parser(names[0]);
    if (!parser.parse(in, &source)) return 1;
    if (source.sets.empty()) {
        std::fprintf(stderr, "%s: no 'set:' line\n", names[0].c_str());
        return 1;
    }
    if (index && !source.has_disk) {
        std::fprintf(stderr, "%s: --index needs a 'disk:' line\n", names[0].c_str());
        return 1;
    }
    fs::path out_dir(names[1]);
    std::error_code ec;
    fs::create_directories(out_dir, ec);
    for (Set& set : source.sets) {
        set.questions[0].question_count = static_cast<uint8_t>(set.questions.size());
        if (!write_bytes(out_dir / (set.name + question_file_extension), set.questions.data(),
                         set.questions.size() * sizeof(QuestionRecord)))
            return 1;
    }
    if (index) {
        uint8_t image[index_file_size];
        build_index_image(image, source.disk_name.c_str());
        if (!write_bytes(out_dir / index_file_name, image, sizeof image)) return 1;
    }
    return 0;
}

}  // namespace

KORVTOOL_COMMAND("qst2txt", "qst2txt FILE.QST...             question sets (and QUESTION.KRV) as text",
                 qst2txt_command);
KORVTOOL_COMMAND("txt2qst", "txt2qst [--index] IN.txt OUTDIR   text to question sets (and QUESTION.KRV)",
                 txt2qst_command);
