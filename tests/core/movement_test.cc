// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "core/movement.hh"
#include "core/screen_primitives.hh"
#include "support/page_image.hh"
#include "support/session.hh"

namespace gbw {
namespace {

using test::Session;

// One scripted move: the display and design width, the starting cell, the keys, and the cell where
// the cursor must end. Rows and columns count from 1.
struct Move {
    DisplayKind display;
    int width;
    int row, column;
    const char* keys;
    int to_row, to_column;
};

std::string where(const Move& m) {
    return std::string(m.keys) + " from " + std::to_string(m.row) + "," + std::to_string(m.column) +
           " at width " + std::to_string(m.width);
}

// Each move ends where expected, writes nothing and makes no sound.
void check_moves(const std::vector<Move>& moves, void (*fill)(Session&) = nullptr) {
    // Every case gets a new Session, so neither the cursor nor the text of one case can carry over
    // into the next.
    for (const Move& m : moves) {
        SCOPED_TRACE(where(m));
        Session s;
        test::prepare_at(s, m.display, m.width, m.row, m.column);
        // Must come before the snapshot, or the text it writes would count as a change made by the
        // keys. With no fill the move runs on the page as prepared.
        if (fill) fill(s);
        const auto before = s.page();
        s.run_loop(m.keys);
        EXPECT_TRUE(test::cursor_at(s, m.to_row, m.to_column));
        EXPECT_EQ(s.page(), before);
        EXPECT_TRUE(s.tones().empty());
    }
}

constexpr DisplayKind colour = DisplayKind::colour;
constexpr DisplayKind mono = DisplayKind::monochrome;

// Left and Right wrap within their row, Up and Down wrap between rows 1 and 25. Rows 24 and 25 end
// one column early, so a vertical move into them from the last column is pulled back: Up from 1,80
// lands on 25,79. Home and End go to a quarter and three quarters of the design width (20 and 60,
// or 10 and 30), PgUp and PgDn to rows 6 and 18, Ins to column 1 and Del to row 1.
TEST(Movement, CursorKeys) {
    check_moves({
        {colour, 80, 1, 80, "<Up>", 25, 79},        {colour, 80, 2, 80, "<Up>", 1, 80},
        {colour, 80, 25, 79, "<Up>", 24, 79},       {colour, 80, 1, 5, "<Up>", 25, 5},
        {colour, 80, 23, 80, "<Down>", 24, 79},     {colour, 80, 24, 79, "<Down>", 25, 79},
        {colour, 80, 25, 79, "<Down>", 1, 79},      {colour, 80, 25, 3, "<Down>", 1, 3},
        {colour, 80, 22, 80, "<Down>", 23, 80},     {colour, 80, 24, 1, "<Left>", 24, 79},
        {colour, 80, 1, 1, "<Left>", 1, 80},        {colour, 80, 5, 40, "<Left>", 5, 39},
        {colour, 80, 24, 79, "<Right>", 24, 1},     {colour, 80, 25, 78, "<Right>", 25, 79},
        {colour, 80, 1, 80, "<Right>", 1, 1},       {colour, 80, 7, 55, "<Home>", 7, 20},
        {colour, 80, 25, 5, "<End>", 25, 60},       {colour, 80, 24, 79, "<PgUp>", 6, 79},
        {colour, 80, 1, 80, "<PgUp>", 6, 80},       {colour, 80, 3, 80, "<PgDn>", 18, 80},
        {colour, 80, 12, 50, "<Ins>", 12, 1},       {colour, 80, 25, 79, "<Del>", 1, 79},
        {colour, 80, 14, 33, "<Ins> <Del>", 1, 1},  {colour, 40, 7, 33, "<Home>", 7, 10},
        {colour, 40, 7, 3, "<End>", 7, 30},         {colour, 40, 25, 39, "<PgUp>", 6, 39},
        {colour, 40, 1, 40, "<PgDn>", 18, 40},      {mono, 40, 1, 40, "<Up>", 25, 39},
        {mono, 40, 23, 40, "<Down>", 24, 39},       {mono, 40, 1, 40, "<Right>", 1, 1},
        {mono, 40, 24, 1, "<Left>", 24, 39},        {mono, 40, 25, 39, "<Right>", 25, 1},
        {mono, 40, 20, 40, "<Home> <PgUp>", 6, 10}, {mono, 40, 20, 1, "<End> <PgDn>", 18, 30},
    });
}

// The words start at columns 1, 4 and 7, with single blanks at 3 and 6.
void three_words(Session& s) {
    write_text(s.editor, Row(1), Column(1), "AB CD EF", 7, 0);
}

// X in the last column of row 3 and Y in the first of row 4 are neighbours in reading order, so
// together they make one word that starts at 3,80.
void three_words_and_x_y(Session& s) {
    three_words(s);
    write_text(s.editor, Row(3), Column(80), "X", 7, 0);
    write_text(s.editor, Row(4), Column(1), "Y", 7, 0);
}

// Ctrl-Left skips the word under the cursor and goes to the start of the one before it: from the F
// at column 8 it lands on 4, not 7. Where there is no earlier word it goes to 1,1, and where there
// is no later one Ctrl-Right goes to 25,79.
TEST(WordMovement, ThreeWordsOnRowOne) {
    check_moves(
        {
            {colour, 80, 1, 8, "<C-Left>", 1, 4},
            {colour, 80, 1, 7, "<C-Left>", 1, 4},
            {colour, 80, 1, 6, "<C-Left>", 1, 4},
            {colour, 80, 1, 2, "<C-Left>", 1, 1},
            {colour, 80, 1, 1, "<C-Left>", 1, 1},
            {colour, 80, 1, 1, "<C-Right>", 1, 4},
            {colour, 80, 1, 3, "<C-Right>", 1, 4},
            {colour, 80, 1, 4, "<C-Right>", 1, 7},
            {colour, 80, 1, 8, "<C-Right>", 25, 79},
            {colour, 80, 25, 79, "<C-Right>", 25, 79},
            {colour, 80, 25, 79, "<C-Left>", 1, 7},
            {colour, 80, 1, 1, "<C-Right> <C-Right> <C-Left>", 1, 4},
        },
        three_words);
}

// From 3,80 the next word is not Y, which belongs to the same word as X, so the cursor runs on to
// 25,79. From 4,1 the word under the cursor is skipped back past its start on the row above, which
// leads to EF at 1,7.
TEST(WordMovement, WordRunsOnAcrossRowEnd) {
    check_moves(
        {
            {colour, 80, 4, 1, "<C-Left>", 1, 7},
            {colour, 80, 3, 80, "<C-Right>", 25, 79},
            {colour, 80, 2, 5, "<C-Right>", 3, 80},
            {colour, 80, 25, 79, "<C-Left>", 3, 80},
            {colour, 80, 4, 2, "<C-Left>", 3, 80},
        },
        three_words_and_x_y);
}

// Code 0, punctuation, a box piece, an arrow and codes 127-255 are all gaps.
constexpr char gap_codes[] = {'\0', '.', '-', '_', '\xC4', '\x1A', '\x7F', '\x82', '\xFF'};
// The length is given because the first code is 0, which would end a C string at once and leave
// this one empty.
const std::string gaps(gap_codes, sizeof gap_codes);

TEST(WordMovement, OnlyLettersAndDigitsMakeWords) {
    check_moves(
        {
            {colour, 80, 1, 1, "<C-Right>", 1, 11},
            {colour, 80, 1, 11, "<C-Right>", 1, 24},
            {colour, 80, 1, 24, "<C-Left>", 1, 11},
            {colour, 80, 1, 13, "<C-Left>", 1, 1},
        },
        [](Session& s) {
            // The nine gap codes fill columns 2 to 10 and 15 to 23, which puts Zz09 at column 11
            // and q at 24. Zz09 has to count as a single word although it mixes both cases with
            // digits.
            write_text(s.editor, Row(1), Column(1), "a" + gaps + "Zz09" + gaps + "q", 7, 0);
        });
    // A char above 127 may be negative, so the cast brings it back to its code.
    for (const char c : gaps)
        EXPECT_FALSE(is_word_character(static_cast<std::uint8_t>(c)));
}

// Cell 24,80 holds a letter that must not count. If it did, Ctrl-Right from 24,70 would stop
// there, and Ctrl-Left from 25,3 would take Q and R for one word starting on row 24.
TEST(WordMovement, IndicatorCellsAreNeverVisited) {
    check_moves(
        {
            {colour, 80, 24, 70, "<C-Right>", 25, 1},
            {colour, 80, 25, 3, "<C-Left>", 25, 1},
        },
        [](Session& s) {
            store_cell(s.editor, Row(24), Column(80), 'Q', 0x07);
            store_cell(s.editor, Row(25), Column(1), 'R', 0x07);
        });
}

TEST(WordMovement, MonochromeAtWidthFortyStaysInTheDesign) {
    // Words beyond column 40 of the display are not part of the design.
    check_moves(
        {
            {mono, 40, 2, 1, "<C-Right>", 3, 40},
            {mono, 40, 3, 40, "<C-Right>", 25, 39},
            {mono, 40, 25, 39, "<C-Left>", 3, 40},
            {mono, 40, 4, 1, "<C-Left>", 1, 1},
        },
        [](Session& s) {
            // ZZ and W lie just past the design's last column. Ctrl-Right from 2,1 passes over ZZ
            // to reach X at 3,40, which still joins Y at 4,1 because column 40 is followed by the
            // next row's column 1.
            write_text(s.editor, Row(2), Column(41), "ZZ", 7, 0);
            write_text(s.editor, Row(3), Column(40), "X", 7, 0);
            write_text(s.editor, Row(4), Column(1), "Y", 7, 0);
            write_text(s.editor, Row(10), Column(41), "W", 7, 0);
        });
}

// The movement functions are called directly, since the key loop leaves the cursor shown and would
// mask the difference.
TEST(WordMovement, WordKeysHideTheCursorWhileTheyWork) {
    Session s;
    s.prepare();
    three_words(s);
    s.editor.cursor_row = Row(1);
    s.editor.cursor_column = Column(8);
    place_cursor(s.editor, s.editor.cursor_row, s.editor.cursor_column, true);
    previous_word(s.editor);
    EXPECT_FALSE(s.machine.cursor().visible);
    // Shown again before each call, so that a hidden cursor can only come from the call that
    // follows.
    place_cursor(s.editor, s.editor.cursor_row, s.editor.cursor_column, true);
    next_word(s.editor);
    EXPECT_FALSE(s.machine.cursor().visible);
    place_cursor(s.editor, s.editor.cursor_row, s.editor.cursor_column, true);
    // The plain cursor moves must leave it visible.
    cursor_up(s.editor);
    cursor_to_quarter_column(s.editor);
    EXPECT_TRUE(s.machine.cursor().visible);
}

} // namespace
} // namespace gbw
