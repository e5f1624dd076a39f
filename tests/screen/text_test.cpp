// SPDX-License-Identifier: GPL-2.0-or-later
// draw_text and its helpers in graphics and in the text modes, per program.
#include <gtest/gtest.h>

#include <cstring>

#include "pc/rgb.h"
#include "pc/video.h"
#include "screen_machine.h"

using namespace screen_test;

namespace {

bool glyph_bit(uint8_t code, int x, int y) {
    const uint8_t* glyph = code < 0x80 ? pc::font_glyph(code) : extra_glyph_table + 8 * (code - 0x80);
    return (glyph[y] & (0x80 >> x)) != 0;
}

// Checks the cells of one text row: glyph pixels in one colour, the other
// pixels in another.
::testing::AssertionResult cells_show(int col, int row, const char* text, int glyph_colour, int rest_colour) {
    for (int i = 0; text[i]; ++i)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                int px = 8 * (col + i) + x, py = 8 * row + y;
                int expected = glyph_bit(static_cast<uint8_t>(text[i]), x, y) ? glyph_colour : rest_colour;
                if (pixel(px, py) != expected)
                    return ::testing::AssertionFailure()
                           << "pixel (" << px << ", " << py << ") is " << pixel(px, py) << ", expected " << expected;
            }
    return ::testing::AssertionSuccess();
}

int count_other_than(int colour, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) n += pixel(x, y) != colour;
    return n;
}

struct GraphicsTextCase {
    const char* what;
    int col, row, colour, background, xor_flag;
    const char* text;
    int glyph_colour, rest_colour;  // on a screen painted in colour 1
};

const GraphicsTextCase graphics_cases[] = {
    {"plain text wipes the picture under its cells", 0, 24, 3, 0, 0, "HELP", 3, 0},
    {"name on a bar as long as the name", 12, 0, 2, 3, 0, "Iowa", 2, 3},
    {"colour equal to the background is a plain bar", 5, 10, 3, 3, 0, "Ohio", 3, 3},
    {"exclusive-or changes glyph pixels only", 30, 5, 2, 0, 1, "Utah", 1 ^ 2, 1},
    {"exclusive-or bar and text", 2, 12, 1, 2, 1, "Maine", 1 ^ 1, 1 ^ 2},
    {"only the low two bits of the colour count", 8, 20, 6, 0, 0, "Texas", 2, 0},
    {"the program's solid block", 39, 24, 2, 0, 0, "\x80", 2, 2},
    {"the program's bar and corner glyphs", 20, 15, 3, 0, 0, "\x85\x86\x81", 3, 0},
};

void PrintTo(const GraphicsTextCase& c, std::ostream* os) { *os << c.what; }

class DrawTextGraphics : public ::testing::TestWithParam<GraphicsTextCase> {};

TEST_P(DrawTextGraphics, CellsAndNothingElse) {
    const GraphicsTextCase& c = GetParam();
    screen_machine();
    install_glyphs();
    set_graphics_mode(0);
    paint_screen(1);
    draw_text(static_cast<int16_t>(c.col), static_cast<int16_t>(c.row), static_cast<int16_t>(c.colour),
              static_cast<int16_t>(c.background), static_cast<int16_t>(c.xor_flag), c.text);

    EXPECT_TRUE(cells_show(c.col, c.row, c.text, c.glyph_colour, c.rest_colour)) << c.what;
    int n = static_cast<int>(std::strlen(c.text));
    int changed_outside = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            bool in_text = y / 8 == c.row && x / 8 >= c.col && x / 8 < c.col + n;
            if (!in_text) changed_outside += pixel(x, y) != 1;
        }
    EXPECT_EQ(changed_outside, 0) << c.what;

    char line[120];
    std::snprintf(line, sizeof line, "text %d %d %d %d %d ", c.col, c.row, c.colour, c.background, c.xor_flag);
    EXPECT_EQ(events_of("text"), std::vector<std::string>{line + pc::quoted(c.text)}) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, DrawTextGraphics, ::testing::ValuesIn(graphics_cases));

TEST(DrawText, ExclusiveOrTwiceRestoresTheScreen) {
    const int backgrounds[] = {0, 1, 3};
    for (int background : backgrounds) {
        screen_machine();
        install_glyphs();
        set_graphics_mode(0);
        uint8_t* frame = pc::frame_buffer();
        for (int i = 0; i < pc::frame_buffer_size; ++i) frame[i] = static_cast<uint8_t>(i * 29 + 3);
        std::vector<uint8_t> before = frame_copy();
        draw_text(3, 7, 2, static_cast<int16_t>(background), 1, "Delaware");
        EXPECT_NE(frame_copy(), before) << "background " << background;
        draw_text(3, 7, 2, static_cast<int16_t>(background), 1, "Delaware");
        EXPECT_EQ(frame_copy(), before) << "background " << background;
    }
}

TEST(DrawText, DisplayKindZeroDrawsTheGraphicsWay) {
    screen_machine();
    install_glyphs();
    set_graphics_mode(0);
    draw_text(1, 1, 3, 2, 0, "Reno");
    std::vector<uint8_t> with_zero = frame_copy();
    screen_machine();
    install_glyphs();
    set_graphics_mode(0);
    mark_graphics();
    draw_text(1, 1, 3, 2, 0, "Reno");
    EXPECT_EQ(frame_copy(), with_zero);
    EXPECT_TRUE(cells_show(1, 1, "Reno", 3, 2));
}

TEST(DrawText, EmptyStringDrawsNothing) {
    screen_machine();
    set_graphics_mode(0);
    paint_screen(1);
    std::vector<uint8_t> before = frame_copy();
    draw_text(0, 0, 3, 2, 0, "");
    draw_text(0, 1, 3, 0, 1, "");
    EXPECT_EQ(frame_copy(), before);
}

struct AttributeCase {
    ProgramRules kind;
    int colour, background, xor_flag;
    int attribute;
};

// The game keeps only the low two bits of colour + 8 x background; the
// editor and the set-up use the whole value. Exclusive-or means blink.
const AttributeCase attribute_cases[] = {
    {game_rules, 2, 3, 0, 2},      {game_rules, 3, 0, 0, 3},     {game_rules, 15, 0, 0, 3},
    {game_rules, 2, 3, 1, 130},    {game_rules, 4, 14, 0, 0},    {editor_rules, 2, 3, 0, 26},
    {editor_rules, 3, 0, 0, 3},    {editor_rules, 15, 0, 0, 15}, {editor_rules, 2, 3, 1, 154},
    {editor_rules, 4, 14, 0, 116}, {setup_rules, 2, 3, 0, 26},   {setup_rules, 15, 1, 0, 23},
};

void PrintTo(const AttributeCase& c, std::ostream* os) {
    *os << "program " << c.kind << ", colour " << c.colour << " on " << c.background << (c.xor_flag ? ", xor" : "");
}

class DrawTextAttributes : public ::testing::TestWithParam<AttributeCase> {};

TEST_P(DrawTextAttributes, InFortyAndEightyColumns) {
    const AttributeCase& c = GetParam();
    for (int columns : {40, 80}) {
        screen_machine("", c.kind);
        if (columns == 40)
            set_text_40();
        else
            set_text_80();
        draw_text(5, 3, static_cast<int16_t>(c.colour), static_cast<int16_t>(c.background),
                  static_cast<int16_t>(c.xor_flag), "Ohio");
        const uint8_t* frame = pc::frame_buffer();
        for (int i = 0; i < 4; ++i) {
            int cell = 3 * columns + 5 + i;
            EXPECT_EQ(frame[2 * cell], "Ohio"[i]) << columns;
            EXPECT_EQ(frame[2 * cell + 1], c.attribute) << "program " << c.kind << ", " << columns << " columns";
        }
        EXPECT_EQ(frame[2 * (3 * columns + 9)], ' ');
        EXPECT_EQ(frame[2 * (3 * columns + 9) + 1], 7);
        EXPECT_EQ(pc::video().cursor_col, 9);  // one column past the text
        EXPECT_EQ(pc::video().cursor_row, 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, DrawTextAttributes, ::testing::ValuesIn(attribute_cases));

struct WrapCase {
    int length;
    int first_row_chars, second_row_chars;  // second 0: one row only
};

const WrapCase wrap_cases[] = {{39, 39, 0}, {40, 40, 0}, {41, 40, 1}, {45, 40, 5}, {80, 40, 40}};

std::string sample_text(int length) {
    std::string s;
    for (int i = 0; i < length; ++i) s += static_cast<char>('A' + i % 26);
    return s;
}

void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.length << " characters"; }

class DrawTextWrapped : public ::testing::TestWithParam<WrapCase> {};

TEST_P(DrawTextWrapped, FirstFortyThenTheRestFromColumnZero) {
    const WrapCase& c = GetParam();
    std::string text = sample_text(c.length);
    // Callers pass literal texts and texts formatted into the message buffer.
    for (bool from_message_buffer : {false, true}) {
        screen_machine();
        set_graphics_mode(0);
        const char* source = text.c_str();
        if (from_message_buffer) {
            std::strcpy(message_buffer, text.c_str());
            source = message_buffer;
        }
        draw_text_wrapped(0, 23, 3, 0, 0, source);
        std::vector<std::string> expected{"text 0 23 3 0 0 " + pc::quoted(text.substr(0, c.first_row_chars))};
        if (c.second_row_chars) expected.push_back("text 0 24 3 0 0 " + pc::quoted(text.substr(40)));
        EXPECT_EQ(events_of("text"), expected) << (from_message_buffer ? "from the message buffer" : "literal");
        EXPECT_TRUE(cells_show(0, 23, text.substr(0, c.first_row_chars).c_str(), 3, 0));
        if (c.second_row_chars)
            EXPECT_TRUE(cells_show(0, 24, text.substr(40).c_str(), 3, 0));
        else
            EXPECT_EQ(count_other_than(0, 0, 192, 319, 199), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, DrawTextWrapped, ::testing::ValuesIn(wrap_cases));

TEST(DrawTextWrapped, KeepsTheColoursOnBothRows) {
    screen_machine();
    install_glyphs();
    set_graphics_mode(0);
    std::string text = sample_text(45);
    draw_text_wrapped(0, 10, 1, 2, 0, text.c_str());
    EXPECT_TRUE(cells_show(0, 10, text.substr(0, 40).c_str(), 1, 2));
    EXPECT_TRUE(cells_show(0, 11, text.substr(40).c_str(), 1, 2));
    EXPECT_EQ(count_other_than(0, 40, 88, 319, 95), 0);  // the bar is as long as the rest
}

TEST(ClearLine, BlanksTheFortyCellsOfOneRow) {
    screen_machine();
    set_graphics_mode(0);
    paint_screen(1);
    clear_line(23);
    EXPECT_EQ(count_other_than(0, 0, 184, 319, 191), 0);
    EXPECT_EQ(count_other_than(1, 0, 0, 319, 183), 0);
    EXPECT_EQ(count_other_than(1, 0, 192, 319, 199), 0);
    EXPECT_EQ(pc::video().cursor_row, 23);
    EXPECT_EQ(pc::video().cursor_col, 0);
    EXPECT_EQ(events_of("clear"), std::vector<std::string>{"clear 23"});
}

TEST(ClearLine, InTextModeWritesSpacesInColourThree) {
    screen_machine("", editor_rules);
    set_text_40();
    draw_text(0, 4, 15, 1, 0, "QUESTION");
    clear_line(4);
    const uint8_t* frame = pc::frame_buffer();
    for (int col = 0; col < 40; ++col) {
        EXPECT_EQ(frame[2 * (4 * 40 + col)], ' ');
        EXPECT_EQ(frame[2 * (4 * 40 + col) + 1], 3);
    }
}

TEST(Glyphs, InstallGivesTheTableToTheVideoBios) {
    screen_machine();
    EXPECT_EQ(pc::video().extra_glyphs, nullptr);
    install_glyphs();
    EXPECT_EQ(pc::video().extra_glyphs, extra_glyph_table);
}

TEST(Glyphs, BarAndCornerShapes) {
    // 0x85: rows 3 and 4 full. 0x86: pixel columns 4 and 5 in rows 0 to 2,
    // and rows 3 and 4 from the left edge to column 5.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(glyph_bit(0x80, x, y), true);
            EXPECT_EQ(glyph_bit(0x85, x, y), y == 3 || y == 4) << x << "," << y;
            bool corner = (y <= 2 && (x == 4 || x == 5)) || ((y == 3 || y == 4) && x <= 5);
            EXPECT_EQ(glyph_bit(0x86, x, y), corner) << x << "," << y;
        }
}

struct EntryCase {
    ProgramRules kind;
    int cursor_col_after_erase;  // where the platform cursor is afterwards
};

// The editor puts the hardware cursor back on the entry cursor; the game
// leaves it where the last write left it.
const EntryCase entry_cases[] = {{game_rules, 13}, {editor_rules, 12}, {setup_rules, 13}};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << "program " << c.kind; }

class EntryCursor : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EntryCursor, ThreeCharactersThenOneErased) {
    const EntryCase& c = GetParam();
    screen_machine("", c.kind);
    set_graphics_mode(0);
    paint_screen(2);
    move_text_cursor(10, 24);
    EXPECT_EQ(pc::video().cursor_col, 10);
    EXPECT_EQ(pc::video().cursor_row, 24);
    put_char('A');
    put_char('B');
    put_char('C');
    erase_char();
    EXPECT_EQ(entry_col, 12);
    EXPECT_EQ(entry_row, 24);
    EXPECT_TRUE(cells_show(10, 24, "AB", 3, 0));
    EXPECT_TRUE(cells_show(12, 24, " ", 3, 0));
    EXPECT_EQ(count_other_than(2, 13 * 8, 192, 319, 199), 0);
    EXPECT_EQ(pc::video().cursor_col, c.cursor_col_after_erase);
    EXPECT_EQ(events_of("text"), (std::vector<std::string>{"text 10 24 3 0 0 \"A\"", "text 11 24 3 0 0 \"B\"",
                                                           "text 12 24 3 0 0 \"C\"", "text 12 24 3 0 0 \" \""}));
}

INSTANTIATE_TEST_SUITE_P(Programs, EntryCursor, ::testing::ValuesIn(entry_cases));

}  // namespace

// Every byte a text can hold draws a glyph of its own kind in every mode. A
// text mode shows the whole character ROM (code page 437), as the CGA's
// character generator does; a graphics mode draws the ROM font below 0x80,
// the program's seven from 0x80 (interrupt vector 1Fh) and a blank cell
// above 0x86. Texts reach the screen from question sets, QUESTION.KRV and
// define.kvd, so any byte may come; none may read past a glyph table.
TEST(Glyphs, EveryByteDrawsTheGlyphOfItsModesSource) {
    enum Source { rom_font, programs_table };
    struct Screen {
        const char* what;
        ProgramRules kind;
        void (*set_mode)();
        Source high;  // where codes from 0x80 come from
        int columns;  // of a text screen, 0 for graphics
    } screens[] = {
        {"graphics", game_rules, [] { set_graphics_mode(0); }, programs_table, 0},
        {"high-resolution graphics", game_rules, [] { set_graphics_mode(1); }, programs_table, 0},
        {"40-column text", game_rules, set_text_40, rom_font, 40},
        {"80-column text in the editor", editor_rules, set_text_80, rom_font, 80},
        {"80-column text in the set-up", setup_rules, set_text_80, rom_font, 80},
    };
    const std::string blank(8, '\0');
    for (const Screen& s : screens) {
        screen_machine("", s.kind);
        install_glyphs();
        s.set_mode();
        for (int code = 0; code < 256; ++code) {
            auto bytes = [](const uint8_t* g) { return std::string(reinterpret_cast<const char*>(g), 8); };
            std::string expected = bytes(pc::font_glyph(static_cast<uint8_t>(code)));
            if (code >= 0x80 && s.high == programs_table)
                expected = code - 0x80 < extra_glyph_count ? bytes(extra_glyph_table + 8 * (code - 0x80)) : blank;
            EXPECT_EQ(bytes(pc::glyph_of(pc::video(), static_cast<uint8_t>(code))), expected)
                << s.what << ", code " << code;
        }
        if (s.columns == 0) continue;
        // What the screen shows: each code's cell lit where its glyph is.
        char row[33] = {};
        for (int first = 0; first < 256; first += 32) {
            for (int i = 0; i < 32; ++i) row[i] = static_cast<char>(first + i == 0 ? ' ' : first + i);
            draw_text(0, static_cast<int16_t>(first / 32), 3, 0, 0, row);
        }
        pc::RgbImage image = pc::render_rgb(pc::video(), false);
        for (int code = 1; code < 256; ++code) {
            const uint8_t* glyph = pc::font_glyph(static_cast<uint8_t>(code));
            int x0 = (code % 32) * 8, y0 = (code / 32) * 8;
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 8; ++c) {
                    bool lit = image.pixels[(y0 + r) * image.width + x0 + c] != pc::cga_colours[0];
                    ASSERT_EQ(lit, ((glyph[r] >> (7 - c)) & 1) != 0) << s.what << ", code " << code;
                }
        }
    }
}

TEST(Glyphs, CodesAboveTheProgramsTableDrawBlankCells) {
    screen_machine();
    install_glyphs();
    set_graphics_mode(0);
    paint_screen(1);
    draw_text(3, 4, 3, 0, 0, "\x87\xC0\xFF");
    EXPECT_TRUE(cells_show(3, 4, "   ", 3, 0));
    // Without the program's table (the set-up) codes from 0x80 are blank too.
    screen_machine("", setup_rules);
    set_graphics_mode(0);
    paint_screen(1);
    draw_text(0, 0, 3, 0, 0, "\x80\x86");
    EXPECT_TRUE(cells_show(0, 0, "  ", 3, 0));
}
