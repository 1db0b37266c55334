// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/screen_primitives.hh"
#include "prompt/command_prompt.hh"
#include "support/page_image.hh"
#include "support/session.hh"
#include "support/sounds_heard.hh"

namespace gbw {
namespace {

using test::Session;

// Foreground 30 (blinking 14) on background 5: never the blank cells' 07h.
constexpr int current_foreground = 30;
constexpr int current_background = 5;

// A block of cells that the command must leave changed: copied from the same-sized block at
// (from_row, from_column) of the screen as it was, or blank cells when from_row is 0.
struct Change {
    int row_first, row_last, column_first, column_last;
    int from_row = 0, from_column = 1;
};

Change blank(int row_first, int row_last, int column_first, int column_last) {
    return {row_first, row_last, column_first, column_last, 0, 1};
}

struct Case {
    const char* keys;
    int row, column;
    std::vector<Change> changes; // none: nothing changes
    int column_after;
    int beeps = 0;
    int buzzes = 0;
    DisplayKind display = DisplayKind::colour;
    int width = 80;
};

// Every display cell gets a character and an attribute byte that differ from those of its
// neighbours in the row and the column, no blank cell among them; control codes and blinking
// bytes included. The indicator cells hold what the main key loop leaves in them.
void fill(Session& s) {
    test::fill_display(s, [](int r, int c) {
        int character = (r * 37 + c * 11) % 256;
        if (character == ' ') character = '!';
        return test::Cell{static_cast<std::uint8_t>(character),
                          static_cast<std::uint8_t>((r * 19 + c * 5 + 1) % 256)};
    });
    clear_indicators(s.editor);
}

std::vector<std::uint8_t> expected_page(const Session& s, const std::vector<std::uint8_t>& before,
                                        const std::vector<Change>& changes) {
    std::vector<std::uint8_t> page = before;
    for (const Change& ch : changes)
        for (int r = ch.row_first; r <= ch.row_last; ++r) {
            if (ch.from_row == 0) {
                test::set_blanks(s, page, r, ch.column_first, ch.column_last);
                continue;
            }
            for (int c = ch.column_first; c <= ch.column_last; ++c)
                test::set_cell(s, page, r, c,
                               test::cell_in(s, before, ch.from_row + r - ch.row_first,
                                             ch.from_column + c - ch.column_first));
        }
    return page;
}

void run_cases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " at " + std::to_string(c.row) + "," +
                     std::to_string(c.column) + " width " + std::to_string(c.width));
        Session s;
        test::prepare_at(s, c.display, c.width, c.row, c.column);
        fill(s);
        s.editor.current_foreground = current_foreground;
        s.editor.current_background = current_background;
        const auto expected = expected_page(s, s.page(), c.changes);

        s.run_loop(c.keys);

        EXPECT_TRUE(s.host.script_done());
        EXPECT_TRUE(test::page_is(s, expected));
        EXPECT_EQ(s.editor.cursor_row, c.row);
        EXPECT_EQ(s.editor.cursor_column, c.column_after);
        EXPECT_EQ(s.machine.cursor().row, c.row - 1);
        EXPECT_EQ(s.machine.cursor().column, c.column_after - 1);
        EXPECT_TRUE(s.machine.cursor().visible);
        EXPECT_EQ(s.editor.current_foreground, current_foreground);
        EXPECT_EQ(s.editor.current_background, current_background);
        // The prompt's two chirps, then only the sounds named.
        EXPECT_EQ(s.tones().size(), 30u + c.beeps + c.buzzes);
        EXPECT_EQ(test::beeps(s.tones()), c.beeps);
        EXPECT_EQ(test::error_buzzes(s.tones()), c.buzzes);
    }
}

TEST(RowShift, RowCommands) {
    constexpr DisplayKind mono = DisplayKind::monochrome;
    run_cases({
        // Shift-F1: the rows above move down over rows R - n + 1 to R.
        {R"(<S-F1> "3" <Enter>)", 10, 7, {{4, 10, 1, 80, 1}, blank(1, 3, 1, 80)}, 7, 1},
        {R"(<S-F1> <Enter>)", 10, 7, {{2, 10, 1, 80, 1}, blank(1, 1, 1, 80)}, 7, 1},
        {R"(<S-F1> "9" <Enter>)", 10, 7, {{10, 10, 1, 80, 1}, blank(1, 9, 1, 80)}, 7, 1},
        {R"(<S-F1> "10" <Enter>)", 10, 7, {}, 7, 0, 1},
        {R"(<S-F1> "0" <Enter>)", 10, 7, {}, 7, 0, 1},
        {R"(<S-F1> <Enter>)", 1, 7, {}, 7, 0, 1},
        // From row 25 only columns 1 to 79 move, also in the rows above row 24.
        {R"(<S-F1> "2" <Enter>)", 25, 7, {{3, 25, 1, 79, 1}, blank(1, 2, 1, 80)}, 7, 1},
        {R"(<S-F1> "23" <Enter>)", 24, 7, {{24, 24, 1, 79, 1}, blank(1, 23, 1, 80)}, 7, 1},
        // Shift-F2: the rows below move up over rows R to R + n - 1; rows 24 and 25 bring 79
        // columns, and their blank fill stops at 79.
        {R"(<S-F2> "007" <Enter>)",
         10,
         7,
         {{10, 16, 1, 80, 17}, {17, 18, 1, 79, 24}, blank(19, 23, 1, 80), blank(24, 25, 1, 79)},
         7,
         1},
        {R"(<S-F2> <Enter>)", 24, 7, {{24, 24, 1, 79, 25}, blank(25, 25, 1, 79)}, 7, 1},
        {R"(<S-F2> "15" <Enter>)",
         10,
         7,
         {{10, 10, 1, 79, 25}, blank(11, 23, 1, 80), blank(24, 25, 1, 79)},
         7,
         1},
        {R"(<S-F2> "16" <Enter>)", 10, 7, {}, 7, 0, 1},
        {R"(<S-F2> <Enter>)", 25, 7, {}, 7, 0, 1},
        // Shift-F3: rows n + 1 to R move up, n blank rows end at row R, the cursor goes to
        // column 1.
        {R"(<S-F3> "3" <Enter>)", 10, 7, {{1, 7, 1, 80, 4}, blank(8, 10, 1, 80)}, 1, 1},
        {R"(<S-F3> "10" <Enter>)", 10, 7, {blank(1, 10, 1, 80)}, 1, 1},
        {R"(<S-F3> "11" <Enter>)", 10, 7, {}, 7, 0, 1},
        {R"(<S-F3> "2" <Enter>)", 25, 7, {{1, 23, 1, 79, 3}, blank(24, 25, 1, 79)}, 1, 1},
        // Shift-F4: rows R to 25 - n move down; a row that lands on row 24 or 25 loses its
        // last cell.
        {R"(<S-F4> "3" <Enter>)",
         10,
         7,
         {{13, 23, 1, 80, 10}, {24, 25, 1, 79, 21}, blank(10, 12, 1, 80)},
         1,
         1},
        {R"(<S-F4> "16" <Enter>)", 10, 7, {blank(10, 23, 1, 80), blank(24, 25, 1, 79)}, 1, 1},
        {R"(<S-F4> "17" <Enter>)", 10, 7, {}, 7, 0, 1},
        {R"(<S-F4> <Enter>)", 25, 7, {blank(25, 25, 1, 79)}, 1, 1},
        // Design width 40: the same with 40 and 39 columns; on the monochrome display
        // columns 41 to 80 stay as they are.
        {R"(<S-F4> "2" <Enter>)",
         20,
         7,
         {{22, 23, 1, 40, 20}, {24, 25, 1, 39, 22}, blank(20, 21, 1, 40)},
         1,
         1,
         0,
         mono,
         40},
        {R"(<S-F2> "1" <Enter>)",
         23,
         7,
         {{23, 24, 1, 39, 24}, blank(25, 25, 1, 39)},
         7,
         1,
         0,
         DisplayKind::colour,
         40},
        {R"(<S-F1> "5" <Enter>)",
         25,
         7,
         {{6, 25, 1, 39, 1}, blank(1, 5, 1, 40)},
         7,
         1,
         0,
         mono,
         40},
        // Counts too long for any number type are refused like every other large count.
        {R"(<S-F4> "99999999999999999999999" <Enter>)", 1, 7, {}, 7, 0, 1},
        // Given up at the prompt: its own beep, nothing else.
        {R"(<S-F3> "3" "*")", 10, 7, {}, 7, 1},
    });
}

TEST(RowShift, CellCommands) {
    constexpr DisplayKind mono = DisplayKind::monochrome;
    run_cases({
        // Shift-F5: the cells left of the cursor move right over K - n + 1 to K.
        {R"(<S-F5> "3" <Enter>)", 5, 10, {{5, 5, 4, 10, 5, 1}, blank(5, 5, 1, 3)}, 10},
        {R"(<S-F5> <Enter>)", 5, 10, {{5, 5, 2, 10, 5, 1}, blank(5, 5, 1, 1)}, 10},
        {R"(<S-F5> "10" <Enter>)", 5, 10, {blank(5, 5, 1, 10)}, 10},
        {R"(<S-F5> "11" <Enter>)", 5, 10, {}, 10, 0, 1},
        {R"(<S-F5> "79" <Enter>)", 25, 79, {blank(25, 25, 1, 79)}, 79},
        // Shift-F6: the cells right of the cursor move left over K to K + n - 1.
        {R"(<S-F6> "3" <Enter>)", 5, 10, {{5, 5, 10, 77, 5, 13}, blank(5, 5, 78, 80)}, 10},
        {R"(<S-F6> "71" <Enter>)", 5, 10, {blank(5, 5, 10, 80)}, 10},
        {R"(<S-F6> "72" <Enter>)", 5, 10, {}, 10, 0, 1},
        {R"(<S-F6> <Enter>)", 25, 1, {{25, 25, 1, 78, 25, 2}, blank(25, 25, 79, 79)}, 1},
        // Shift-F7: cells n + 1 to K move left, n blank cells end at the cursor.
        {R"(<S-F7> "3" <Enter>)", 5, 10, {{5, 5, 1, 7, 5, 4}, blank(5, 5, 8, 10)}, 10},
        {R"(<S-F7> "10" <Enter>)", 5, 10, {blank(5, 5, 1, 10)}, 10},
        {R"(<S-F7> "11" <Enter>)", 5, 10, {}, 10, 0, 1},
        {R"(<S-F7> "0" <Enter>)", 5, 10, {}, 10, 0, 1},
        // Shift-F8: cells K to L - n move right, n blank cells start at the cursor.
        {R"(<S-F8> "3" <Enter>)", 5, 10, {{5, 5, 13, 80, 5, 10}, blank(5, 5, 10, 12)}, 10},
        {R"(<S-F8> "71" <Enter>)", 5, 10, {blank(5, 5, 10, 80)}, 10},
        {R"(<S-F8> "72" <Enter>)", 5, 10, {}, 10, 0, 1},
        {R"(<S-F8> "5" <Enter>)", 24, 70, {{24, 24, 75, 79, 24, 70}, blank(24, 24, 70, 74)}, 70},
        {R"(<S-F8> "10" <Enter>)", 24, 70, {blank(24, 24, 70, 79)}, 70},
        {R"(<S-F8> "11" <Enter>)", 24, 70, {}, 70, 0, 1},
        // Design width 40.
        {R"(<S-F8> "2" <Enter>)",
         3,
         38,
         {{3, 3, 40, 40, 3, 38}, blank(3, 3, 38, 39)},
         38,
         0,
         0,
         mono,
         40},
        {R"(<S-F6> "10" <Enter>)", 24, 30, {blank(24, 24, 30, 39)}, 30, 0, 0, mono, 40},
        {R"(<S-F6> "11" <Enter>)", 24, 30, {}, 30, 0, 1, mono, 40},
        {R"(<S-F5> "2" <Enter>)",
         25,
         39,
         {{25, 25, 3, 39, 25, 1}, blank(25, 25, 1, 2)},
         39,
         0,
         0,
         DisplayKind::colour,
         40},
        {R"(<S-F6> "88888888888888888888" <Enter>)", 5, 1, {}, 1, 0, 1},
        {R"(<S-F7> "*")", 5, 10, {}, 10, 1},
    });
}

// While the count is typed, the indicator cells name the command.
TEST(RowShift, IndicatorPairs) {
    const struct {
        const char* key;
        std::uint8_t top, bottom;
    } cases[] = {
        {"<S-F1>", 25, 'D'}, {"<S-F2>", 'D', 24}, {"<S-F3>", 24, 'I'}, {"<S-F4>", 'I', 25},
        {"<S-F5>", 26, 'D'}, {"<S-F6>", 27, 'D'}, {"<S-F7>", 'I', 27}, {"<S-F8>", 'I', 26},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Session s;
        test::prepare_at(s, DisplayKind::colour, 80, 12, 40);
        // The script ends while the prompt waits for digits.
        s.run_loop(std::string(c.key) + R"( "1")");
        ASSERT_TRUE(s.host.script_done());
        EXPECT_EQ(s.character(24, 80), c.top);
        EXPECT_EQ(s.attribute(24, 80), 0x70);
        EXPECT_EQ(s.character(25, 80), c.bottom);
        EXPECT_EQ(s.attribute(25, 80), 0x70);
    }
}

} // namespace
} // namespace gbw
