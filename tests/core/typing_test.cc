// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/screen_primitives.hh"
#include "core/typing.hh"
#include "support/page_image.hh"
#include "support/session.hh"

namespace gbw {
namespace {

using test::cursor_at;
using test::fill_display;
using test::Session;

constexpr DisplayKind colour = DisplayKind::colour;
constexpr DisplayKind mono = DisplayKind::monochrome;
// Foreground 14 on background 1.
constexpr std::uint8_t current = 0x1E;

// Puts the cursor in place and picks colours that give the attribute 1 * 16 + 14 = 0x1E. A
// prepared session has foreground 7, so a cell written with the wrong attribute stands out in
// these tests.
void prepare(Session& s, DisplayKind display, int width, int row, int column) {
    test::prepare_at(s, display, width, row, column);
    s.editor.current_foreground = 14;
    s.editor.current_background = 1;
}

// Tab adds 5 columns and Shift-Tab takes 5 away, both wrapping within the row by its usable width.
// Tab from 1,76 gives 81 - 80 = 1, from 24,75 it gives 80 - 79 = 1, and Shift-Tab from 25,1 gives
// -4 + 79 = 75. There are no fixed tab stops: from column 3 three Tabs lead to 18. Enter goes to
// column 1 of the next row, and from row 25 to row 1.
TEST(Typing, CursorOnlyKeys) {
    const struct {
        int width, row, column;
        const char* keys;
        int to_row, to_column;
    } cases[] = {
        {80, 3, 3, "<Tab> <Tab> <Tab>", 3, 18},
        {80, 1, 75, "<Tab>", 1, 80},
        {80, 1, 76, "<Tab>", 1, 1},
        {80, 23, 78, "<Tab>", 23, 3},
        {80, 24, 74, "<Tab>", 24, 79},
        {80, 24, 75, "<Tab>", 24, 1},
        {80, 25, 78, "<Tab>", 25, 4},
        {80, 1, 6, "<S-Tab>", 1, 1},
        {80, 1, 5, "<S-Tab>", 1, 80},
        {80, 1, 1, "<S-Tab>", 1, 76},
        {80, 24, 5, "<S-Tab>", 24, 79},
        {80, 25, 1, "<S-Tab>", 25, 75},
        {80, 25, 77, "<Tab> <S-Tab>", 25, 77},
        {80, 10, 2, "<S-Tab> <Tab>", 10, 2},
        {40, 1, 38, "<Tab>", 1, 3},
        {40, 25, 3, "<S-Tab>", 25, 37},
        {80, 7, 44, "<Enter>", 8, 1},
        {80, 25, 79, "<Enter>", 1, 1},
        {40, 23, 40, "<Enter>", 24, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " from " + std::to_string(c.row) + "," +
                     std::to_string(c.column) + " at width " + std::to_string(c.width));
        Session s;
        prepare(s, colour, c.width, c.row, c.column);
        // A page full of x in 0x70 makes even a written blank visible in the comparison.
        fill_display(s, 'x', 0x70);
        const auto before = s.page();
        s.run_loop(c.keys);
        EXPECT_TRUE(cursor_at(s, c.to_row, c.to_column));
        EXPECT_EQ(s.page(), before);
        EXPECT_TRUE(s.tones().empty());
    }
}

// Typing stores the character, then advances the cursor. After the last usable column it goes to
// the next row, and after 25,79 back to 1,1 without scrolling.
TEST(Typing, TypesInCurrentAttributeAndWrapsAtRowAndScreenEnds) {
    const struct {
        DisplayKind display;
        int width, row, column, to_row, to_column;
    } cases[] = {
        {colour, 80, 12, 40, 12, 41}, {colour, 80, 23, 80, 24, 1}, {colour, 80, 24, 79, 25, 1},
        {colour, 80, 25, 79, 1, 1},   {colour, 40, 25, 39, 1, 1},  {mono, 40, 1, 40, 2, 1},
        {mono, 40, 24, 39, 25, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column) + " at width " +
                     std::to_string(c.width));
        Session s;
        prepare(s, c.display, c.width, c.row, c.column);
        const auto blank = s.page();
        s.run_loop("\"q\"");
        EXPECT_EQ(s.character(c.row, c.column), 'q');
        EXPECT_EQ(s.attribute(c.row, c.column), current);
        EXPECT_TRUE(cursor_at(s, c.to_row, c.to_column));
        auto after = s.page();
        // Puts the old cell back into the copy of the page, so that whatever still differs was
        // written outside the typed cell.
        test::set_cell(s, after, c.row, c.column, test::cell_in(s, blank, c.row, c.column));
        EXPECT_EQ(after, blank) << "only the typed cell changes";
        EXPECT_TRUE(s.tones().empty());
    }
}

// The work area has 23 * 80 + 2 * 79 = 1998 cells. That many w characters bring the cursor back to
// 1,1, and the two that follow overwrite the first two cells.
TEST(Typing, AFullPassFillsTheWorkAreaAndNeverTheIndicatorCells) {
    Session s;
    prepare(s, colour, 80, 1, 1);
    // A marker in one indicator cell; the other, 25,80, keeps its blank. Typing has to step over
    // both.
    store_cell(s.editor, Row(24), Column(80), 'S', 0x07);
    s.run_loop("\"" + std::string(1998, 'w') + "ok\"");
    EXPECT_TRUE(cursor_at(s, 1, 3)) << "after 2000 characters";
    EXPECT_EQ(s.row_text(1, 3), "okw");
    for (int r = 2; r <= 23; ++r)
        EXPECT_EQ(s.row_text(r), std::string(80, 'w')) << r;
    EXPECT_EQ(s.row_text(24), std::string(79, 'w') + "S");
    EXPECT_EQ(s.row_text(25), std::string(79, 'w') + " ");
    EXPECT_EQ(s.attribute(25, 79), current);
    EXPECT_EQ(s.attribute(25, 80), 0x07);
}

// The 13 codes fill columns 10 to 22 of row 5, each as an ordinary character with the current
// attribute. Had the line feed or the carriage return acted, the row would be broken up; had the
// bell acted, there would be a tone.
TEST(Typing, ControlCodesAreStoredAsCharacters) {
    Session s;
    prepare(s, colour, 80, 5, 10);
    s.run_loop("<C-g> <C-j> <C-\\> <C-]> <C-a> <C-k> <C-z> <C-^> <C-_> <#3> <#127> <#200> <#255>");
    EXPECT_EQ(s.row_text(5).substr(9, 13),
              std::string("\x07\x0a\x1c\x1d\x01\x0b\x1a\x1e\x1f\x03\x7f\xc8\xff"));
    for (int c = 10; c < 23; ++c)
        EXPECT_EQ(s.attribute(5, c), current) << c;
    EXPECT_TRUE(cursor_at(s, 5, 23)) << "after 13 codes";
    // The rows above and below stay blank, so no code moved the writing to another row.
    EXPECT_EQ(s.row_text(4), std::string(80, ' '));
    EXPECT_EQ(s.row_text(6), std::string(80, ' '));
    EXPECT_TRUE(s.tones().empty());
}

// A soft key types its text one character at a time, with the same wrapping as other typing. From
// 1,78 the text 12345 puts 123 at the end of row 1 and 45 at the start of row 2.
TEST(Typing, SoftKeysTypeTheirTexts) {
    Session s;
    prepare(s, colour, 80, 1, 78);
    fill_display(s, 'x', 0x70);
    s.run_loop("<F7>");
    EXPECT_EQ(s.row_text(1).substr(77), "123");
    EXPECT_EQ(s.row_text(2, 3), "45x");
    EXPECT_EQ(s.attribute(2, 2), current);
    EXPECT_TRUE(cursor_at(s, 2, 3)) << "after F7";

    s.editor.cursor_row = Row(10);
    s.editor.cursor_column = Column(5);
    s.run_loop("<F8>");
    // The F8 text is five spaces, and they are typed like any other character: they replace the x
    // in columns 5 to 9 and take the current attribute.
    EXPECT_EQ(s.row_text(10, 11), "xxxx     xx");
    for (int c = 5; c <= 9; ++c)
        EXPECT_EQ(s.attribute(10, c), current) << c;
    EXPECT_EQ(s.attribute(10, 10), 0x70);
    EXPECT_TRUE(cursor_at(s, 10, 10)) << "after F8";
    EXPECT_TRUE(s.tones().empty());
}

// Backspace moves left first and then blanks the cell it reached. From column 1 it goes to the
// last usable column of the same row, not to the row above: 24,1 erases 24,79.
TEST(Typing, BackspaceErasesLeftWrappingWithinTheRow) {
    const struct {
        int width, row, column, erased;
    } cases[] = {{80, 7, 10, 9}, {80, 5, 1, 80}, {80, 24, 1, 79}, {80, 25, 1, 79}, {40, 3, 1, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column) + " at width " +
                     std::to_string(c.width));
        Session s;
        prepare(s, mono, c.width, c.row, c.column);
        fill_display(s, 'x', 0x70);
        auto expected = s.page();
        // The expected page is the snapshot with that one cell blanked, so comparing whole pages
        // also proves that nothing else changed.
        test::set_blanks(s, expected, c.row, c.erased, c.erased);
        s.run_loop("<BS>");
        EXPECT_EQ(s.page(), expected);
        EXPECT_TRUE(cursor_at(s, c.row, c.erased));
        EXPECT_TRUE(s.tones().empty());
    }
}

// Esc blanks from the cursor's own cell to the row's end and leaves the cursor where it was. In
// rows 24 and 25 it stops at 79, or at 39 for width 40, and from 25,79 it blanks a single cell.
TEST(Typing, EscBlanksToTheLastUsableColumn) {
    const struct {
        DisplayKind display;
        int width, row, column, last;
    } cases[] = {
        {colour, 80, 5, 1, 80},  {colour, 80, 5, 40, 80},  {colour, 80, 5, 80, 80},
        {colour, 80, 24, 1, 79}, {colour, 80, 25, 79, 79}, {mono, 40, 9, 1, 40},
        {mono, 40, 25, 39, 39},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column) + " at width " +
                     std::to_string(c.width));
        Session s;
        prepare(s, c.display, c.width, c.row, c.column);
        fill_display(s, 'x', 0x70);
        auto expected = s.page();
        test::set_blanks(s, expected, c.row, c.column, c.last);
        s.run_loop("<Esc>");
        EXPECT_EQ(s.page(), expected);
        EXPECT_TRUE(cursor_at(s, c.row, c.column));
        EXPECT_TRUE(s.tones().empty());
    }
}

// Unlike the other typing keys, Ctrl-L ignores the design width.
TEST(Typing, CtrlLBlanksTheWholeDisplayAndKeepsTheAttribute) {
    Session s;
    prepare(s, mono, 40, 12, 30);
    fill_display(s, 'x', 0x70);
    s.run_loop("<C-l>");
    // All 80 columns are checked although the design has 40, and the indicator cells are included.
    // The blanks have attribute 0x07, not the current one.
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c) {
            EXPECT_EQ(s.character(r, c), ' ') << r << "," << c;
            EXPECT_EQ(s.attribute(r, c), 0x07) << r << "," << c;
        }
    EXPECT_TRUE(cursor_at(s, 1, 1)) << "after Ctrl-L";
    // Typing afterwards shows that the clearing left the current colours as they were.
    s.run_loop("\"a\"");
    EXPECT_EQ(s.attribute(1, 1), current);
    EXPECT_TRUE(s.tones().empty());
}

// F1 gives the cell under the cursor the current attribute, keeps its character and advances, so
// repeated presses work along the text.
TEST(Typing, F1RecoloursInReadingOrder) {
    Session s;
    prepare(s, colour, 80, 3, 1);
    // The length 5 keeps the code 0 and the exclamation mark, which a plain C string would drop.
    // The cell with code 0 must be recoloured like the others.
    write_text(s.editor, Row(3), Column(1), std::string("Hi \0!", 5), 4, 0);
    store_cell(s.editor, Row(25), Column(79), 'e', 0x07);
    store_cell(s.editor, Row(25), Column(80), 'V', 0x07);
    s.run_loop("<F1> <F1> <F1> <F1>");
    EXPECT_EQ(s.row_text(3, 5), std::string("Hi \0!", 5));
    for (int c = 1; c <= 4; ++c)
        EXPECT_EQ(s.attribute(3, c), current) << c;
    // Four presses stop short of the fifth cell, which still has foreground 4 on background 0.
    EXPECT_EQ(s.attribute(3, 5), 0x04);
    EXPECT_TRUE(cursor_at(s, 3, 5)) << "after four F1";

    s.editor.cursor_row = Row(25);
    s.editor.cursor_column = Column(79);
    // The last usable cell wraps the cursor to 1,1, and 25,80 beside it keeps its colours.
    s.run_loop("<F1>");
    EXPECT_EQ(s.character(25, 79), 'e');
    EXPECT_EQ(s.attribute(25, 79), current);
    EXPECT_EQ(s.character(25, 80), 'V');
    EXPECT_EQ(s.attribute(25, 80), 0x07);
    EXPECT_TRUE(cursor_at(s, 1, 1)) << "after F1 on the last cell";
    EXPECT_TRUE(s.tones().empty());
}

TEST(Typing, F1HidesTheCursorWhileItWorks) {
    Session s;
    prepare(s, colour, 80, 3, 1);
    place_cursor(s.editor, Row(3), Column(1), true);
    // Called directly, because the key loop would show the cursor again before the check.
    recolour_cell(s.editor);
    EXPECT_FALSE(s.machine.cursor().visible);
}

// Each of the 16 keys types one fixed character code in the current attribute. Alt-0 types code 0,
// which has to take up a cell and advance the cursor like the rest; if it were dropped, the two
// codes after it would land one column too early.
TEST(Typing, SpecialCharacterKeys) {
    Session s;
    prepare(s, colour, 80, 1, 1);
    s.run_loop("<C-End> <C-PgDn> <C-Home> <C-PgUp> <A-1> <A-2> <A-3> <A-4> <A-5> <A-6> <A-7> "
               "<A-8> <A-9> <A-0> <A--> <A-=>");
    // In the order of the keys in the script, so expected[c - 1] belongs to column c.
    const std::vector<int> expected = {26,  25,  27,  24,  218, 194, 191, 179,
                                       197, 196, 192, 193, 217, 0,   195, 180};
    for (int c = 1; c <= 16; ++c) {
        EXPECT_EQ(s.character(1, c), expected[c - 1]) << c;
        EXPECT_EQ(s.attribute(1, c), current) << c;
    }
    EXPECT_EQ(s.character(1, 17), ' ');
    EXPECT_TRUE(cursor_at(s, 1, 17)) << "after 16 special characters";

    // The first character fills 24,79 and the second goes to 25,1, passing over the indicator cell
    // 24,80.
    s.editor.cursor_row = Row(24);
    s.editor.cursor_column = Column(79);
    s.run_loop("<A-5> <C-PgUp>");
    EXPECT_EQ(s.character(24, 79), 197);
    EXPECT_EQ(s.character(24, 80), ' ');
    EXPECT_EQ(s.character(25, 1), 24);
    EXPECT_TRUE(cursor_at(s, 25, 2)) << "after two special characters at the row end";
    EXPECT_TRUE(s.tones().empty());
}

// The display has 80 columns but the design only 40. Columns 41 to 80 are marked, the keys are run
// many times, and the marks must all be intact at the end.
TEST(Typing, MonochromeAtWidthFortyNeverTouchesColumnsBeyondTheDesign) {
    Session s;
    prepare(s, mono, 40, 1, 1);
    for (int r = 1; r <= 25; ++r)
        for (int c = 41; c <= 80; ++c)
            store_cell(s.editor, Row(r), Column(c), 'M', 0x70);
    // Taken once the marks are in place.
    const auto before = s.page();
    std::string text;
    // The work area has 23 * 40 + 2 * 39 = 998 cells, so 1100 characters wrap past its end and 102
    // of them overwrite the start. Every seventh one is a space, which gives the word keys some
    // gaps to find.
    for (int i = 0; i < 1100; ++i)
        text += (i % 7 == 3) ? ' ' : static_cast<char>('a' + i % 26);
    s.run_loop("\"" + text + "\"");
    // Every key of typing and movement but Ctrl-L, many times over from wherever it leaves off.
    const char* const key_list[] = {
        "<BS>",       "<Tab>",       "<S-Tab>",
        "<Enter>",    "<Esc>",       "<F1>",
        "<F7>",       "<F8>",        "<C-End>",
        "<A-3>",      "<A-0>",       "<Up>",
        "<Down>",     "<Left>",      "<Right>",
        "<Home>",     "<End>",       "<PgUp>",
        "<PgDn>",     "<Ins>",       "<Del>",
        "<C-Left>",   "<C-Right>",   "\"z\"",
        "<Ins> <BS>", "<Ins> <Esc>", "<End> <Tab> <Tab> <Tab> <Down>",
        "<Right>",
    };
    // The cursor is not reset between keys or passes, so each key starts from many different
    // cells.
    for (int pass = 0; pass < 40; ++pass)
        for (const char* keys : key_list) {
            s.run_loop(keys);
            const int row = s.editor.cursor_row.value;
            const int column = s.editor.cursor_column.value;
            // Checked after each key, so that a failure names the key that first left the work
            // area. The limit is 39 in rows 24 and 25.
            ASSERT_TRUE(row >= 1 && row <= 25 && column >= 1 && column <= (row > 23 ? 39 : 40))
                << keys << " left the cursor at " << row << "," << column;
        }
    const auto after = s.page();
    for (int r = 1; r <= 25; ++r)
        for (int c = 41; c <= 80; ++c) {
            SCOPED_TRACE(std::to_string(r) + "," + std::to_string(c));
            const test::Cell was = test::cell_in(s, before, r, c);
            const test::Cell now = test::cell_in(s, after, r, c);
            ASSERT_EQ(now.character, was.character);
            ASSERT_EQ(now.attribute, was.attribute);
        }
    // Column 40 of the last two rows lies inside the design but outside the work area, so the loop
    // above does not cover it.
    EXPECT_EQ(test::cell_in(s, after, 24, 40).character, ' ');
    EXPECT_EQ(test::cell_in(s, after, 25, 40).character, ' ');
    EXPECT_TRUE(s.tones().empty());
}

} // namespace
} // namespace gbw
