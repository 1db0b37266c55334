// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/screen_primitives.hh"
#include "support/page_image.hh"
#include "support/session.hh"
#include "support/sounds_heard.hh"

namespace gbw {
namespace {

using test::Session;

// Every cell of the row that holds no text is this empty cell: character 0, coloured.
constexpr std::uint8_t filler_character = 0;
// Differs from the 0x07 of a blank cell, so the test can tell a cell that was blanked from one
// that was left alone or moved.
constexpr std::uint8_t filler_attribute = 0x1E;
// Marks in the indicator cells, which the command neither scans nor writes.
constexpr std::uint8_t indicator_mark = 'X';
constexpr std::uint8_t indicator_attribute = 0x70;
// Away from column 1, where the cursor goes after centring, so a row without text can show that
// the cursor stayed.
constexpr int start_column = 17;

struct Piece {
    int column;
    std::string text;
    std::uint8_t attribute;
};

struct Case {
    const char* name;
    int row;
    std::vector<Piece> before;
    std::vector<Piece> after;
    // The default range 0 to -1 is empty, for rows that do not change.
    int blank_first = 0, blank_last = -1; // the cells that became blank cells
    int column_after = 1;
    DisplayKind display = DisplayKind::colour;
    int width = 80;
};

using Cells = std::vector<std::pair<std::uint8_t, std::uint8_t>>;

// The row over all display columns: the filler, blank cells, the pieces, the indicator mark.
Cells row_cells(const Session& s, int row, const std::vector<Piece>& pieces, int blank_first,
                int blank_last) {
    // One cell more than the columns, so that the index is the column number counted from 1; cell
    // 0 is unused.
    Cells cells(display_columns(s.editor) + 1, {filler_character, filler_attribute});
    for (int c = blank_first; c <= blank_last; ++c)
        cells[c] = {' ', 0x07};
    // Pieces are laid over the blanks, and later pieces over earlier ones, so the order of these
    // steps matters.
    for (const Piece& p : pieces)
        for (std::size_t i = 0; i < p.text.size(); ++i)
            cells[p.column + i] = {static_cast<std::uint8_t>(p.text[i]), p.attribute};
    // Rows 24 and 25 give up their last column to the indicator, which is why the cases call their
    // length L 79 or L 39. The mark goes in last so that no piece can cover it.
    if (row >= 24) cells[s.editor.display.design_width] = {indicator_mark, indicator_attribute};
    return cells;
}

// The expected start column is L / 2 - n / 2 + 1 in whole numbers, for n cells from the first to
// the last one that is neither a space nor character 0. Five cells in 80 start at 40 - 2 + 1 = 39,
// ten cells in 79 at 39 - 5 + 1 = 35. The whole row shifts by the difference: from 70 to 36 is 34
// to the left, which blanks the last 34 columns, 47 to 80.
TEST(CentreRow, Cases) {
    constexpr DisplayKind mono = DisplayKind::monochrome;
    const std::string full_row = "The quick brown fox jumps over the lazy dog, and then it runs "
                                 "a few more cells!!";
    ASSERT_EQ(full_row.size(), 80u);
    const std::vector<Case> cases = {
        {"one character, L 80", 5, {{3, "X", 0x0F}}, {{41, "X", 0x0F}}, 1, 38},
        {"one character, L 79", 24, {{60, "X", 0x8F}}, {{40, "X", 0x8F}}, 60, 79},
        {"one character, L 40",
         5,
         {{1, "X", 0x70}},
         {{21, "X", 0x70}},
         1,
         20,
         1,
         DisplayKind::colour,
         40},
        {"one character, L 39", 25, {{39, "X", 0xF0}}, {{20, "X", 0xF0}}, 21, 39, 1, mono, 40},
        {"five cells moving right", 5, {{1, "HELLO", 0x8F}}, {{39, "HELLO", 0x8F}}, 1, 38},
        {"ten cells moving left",
         5,
         {{70, "0123456789", 0x1F}},
         {{36, "0123456789", 0x1F}},
         47,
         80},
        {"five cells on row 24", 24, {{1, "HELLO", 0x4A}}, {{38, "HELLO", 0x4A}}, 1, 37},
        // Control codes are characters like any other.
        {"ten cells on row 25",
         25,
         {{70, "\x01\x07\x0a\x0d\x1b\xdb\xff\x7f\x09\x0c", 0x87}},
         {{35, "\x01\x07\x0a\x0d\x1b\xdb\xff\x7f\x09\x0c", 0x87}},
         45,
         79},
        {"a full row stays", 7, {{1, full_row, 0x9E}}, {{1, full_row, 0x9E}}},
        {"already centred", 7, {{39, "HELLO", 0x07}}, {{39, "HELLO", 0x07}}},
        {"inner spaces count",
         5,
         {{2, "AB", 0x0F}, {4, "   ", 0x4E}, {7, "CD", 0x0F}},
         {{38, "AB", 0x0F}, {40, "   ", 0x4E}, {43, "CD", 0x0F}},
         1,
         36},
        {"a coloured space before the text goes when it moves left",
         5,
         {{5, " ", 0x4E}, {60, "AB", 0x0F}},
         {{40, "AB", 0x0F}},
         61,
         80},
        {"a coloured space before the text travels when it moves right",
         5,
         {{2, " ", 0x4E}, {5, "AB", 0x0F}},
         {{37, " ", 0x4E}, {40, "AB", 0x0F}},
         1,
         35},
        {"only spaces and character 0",
         5,
         {{3, "   ", 0x70}, {50, " ", 0x8F}},
         {{3, "   ", 0x70}, {50, " ", 0x8F}},
         0,
         -1,
         start_column},
        // The mark in the indicator cell of row 24 is not text of the row.
        {"nothing but the indicator cell",
         24,
         {{10, " ", 0x4E}},
         {{10, " ", 0x4E}},
         0,
         -1,
         start_column},
        {"only spaces at width 40",
         25,
         {{39, " ", 0xCE}},
         {{39, " ", 0xCE}},
         0,
         -1,
         start_column,
         mono,
         40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        s.prepare(c.display, c.width);
        // Other rows hold text too, to show that only the cursor row is read and written.
        for (int r = 1; r <= 25; ++r)
            if (r != c.row) write_text(s.editor, Row(r), Column(1), "Q", 12, 1);
        // Both rows are built by the same function, here without blanks, so they differ just by
        // what the case states.
        const Cells before = row_cells(s, c.row, c.before, 0, -1);
        for (int col = 1; col <= display_columns(s.editor); ++col)
            store_cell(s.editor, Row(c.row), Column(col), before[col].first, before[col].second);
        // Stored after the row, and in both rows whatever the case, since the page comparison
        // covers both indicator cells.
        for (const int r : {24, 25})
            store_cell(s.editor, Row(r), Column(c.width), indicator_mark, indicator_attribute);
        s.editor.cursor_row = Row(c.row);
        s.editor.cursor_column = Column(start_column);
        // Colours other than those of the blanks: cells that become blank must get 0x07 and not
        // the current colours, which in turn must stay as they are.
        s.editor.current_foreground = 29;
        s.editor.current_background = 3;
        // Taken before the key and then changed in the cursor row alone, so that comparing the
        // whole page also catches a write to another row.
        std::vector<std::uint8_t> expected = s.page();
        const Cells after = row_cells(s, c.row, c.after, c.blank_first, c.blank_last);
        for (int col = 1; col <= display_columns(s.editor); ++col)
            test::set_cell(s, expected, c.row, col, {after[col].first, after[col].second});

        s.run_loop("<F3>");

        const std::vector<std::uint8_t> page = s.page();
        for (int col = 1; col <= display_columns(s.editor); ++col) {
            EXPECT_EQ(s.character(c.row, col), after[col].first) << "column " << col;
            EXPECT_EQ(s.attribute(c.row, col), after[col].second) << "column " << col;
        }
        EXPECT_TRUE(page == expected) << "other rows changed";
        EXPECT_EQ(s.editor.cursor_row, c.row);
        EXPECT_EQ(s.editor.cursor_column, c.column_after);
        // The machine counts rows and columns from 0, the editor from 1.
        EXPECT_EQ(s.machine.cursor().row, c.row - 1);
        EXPECT_EQ(s.machine.cursor().column, c.column_after - 1);
        EXPECT_TRUE(s.machine.cursor().visible);
        EXPECT_EQ(s.editor.current_foreground, 29);
        EXPECT_EQ(s.editor.current_background, 3);
        // The rising and the falling chirp and nothing else, also for an empty row.
        ASSERT_EQ(s.tones().size(), 30u);
        EXPECT_EQ(s.tones()[0].frequency, 37);
        EXPECT_EQ(s.tones()[15].frequency, 3000);
    }
}

} // namespace
} // namespace gbw
