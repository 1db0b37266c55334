// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "core/screen_primitives.hh"
#include "platform/pc_key.hh"
#include "support/page_image.hh"
#include "support/session.hh"
#include "support/sounds_heard.hh"

namespace gbw {
namespace {

using test::Cell;
using test::cell_in;
using test::Session;

std::string repeat(const std::string& key, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += key + " ";
    return out;
}

// Every cell different from its neighbours, with every character code and blinking, reverse
// and invisible attribute bytes among them.
void fill_screen(Session& s) {
    constexpr std::uint8_t looks[] = {0x07, 0x87, 0x70, 0xF0, 0xFF, 0x00, 0x1F, 0x8F, 0x7F};
    test::fill_display(s, [&](int row, int column) {
        return Cell{static_cast<std::uint8_t>(row * 37 + column * 11), looks[(row + column) % 9]};
    });
}

struct CopyCase {
    DisplayKind display;
    int width;
    int cursor_row, cursor_column;
    std::string script;
    int target;  // 0: nothing is copied
    int copied;  // columns copied from column 1
    int blanked; // column of the target row left as a blank cell, 0 for none
};

// Runs the case and checks every cell of the page against the one before.
void run_copy(const CopyCase& c) {
    SCOPED_TRACE(c.script + " from row " + std::to_string(c.cursor_row) + " at width " +
                 std::to_string(c.width));
    Session s;
    test::prepare_at(s, c.display, c.width, c.cursor_row, c.cursor_column);
    fill_screen(s);
    s.editor.current_foreground = 4;
    s.editor.current_background = 2;
    const auto before = s.page();
    const int columns = display_columns(s.editor);

    s.run_loop("<F4> " + c.script);

    const auto after = s.page();
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= columns; ++column) {
            Cell expected = cell_in(s, before, row, column);
            if (row == c.target && column <= c.copied)
                expected = cell_in(s, before, c.cursor_row, column);
            if (row == c.target && column == c.blanked) expected = {0x20, 0x07};
            if (row >= 24 && column == c.width) expected = {0, 0};
            EXPECT_EQ(cell_in(s, after, row, column), expected) << "at " << row << "," << column;
        }
    EXPECT_EQ(s.editor.cursor_row, c.cursor_row);
    EXPECT_EQ(s.editor.cursor_column, c.cursor_column);
    EXPECT_EQ(s.editor.current_foreground, 4);
    EXPECT_EQ(s.editor.current_background, 2);
    EXPECT_EQ(s.machine.cursor().row, c.cursor_row - 1);
    EXPECT_EQ(s.machine.cursor().column, c.cursor_column - 1);
    EXPECT_TRUE(s.machine.cursor().visible);
    EXPECT_EQ(s.machine.cursor().first_scan_line, s.editor.display.normal_cursor.first);
    EXPECT_EQ(s.machine.cursor().last_scan_line, s.editor.display.normal_cursor.last);
    const bool gave_up = c.target == 0;
    EXPECT_EQ(test::chirp_tones(s.tones()), 30);
    EXPECT_EQ(test::beeps(s.tones()), gave_up ? 1 : 0);
    EXPECT_EQ(s.tones().size(), gave_up ? 31u : 30u);
}

TEST(RowCopy, CopiesTheCursorRowOntoTheChosenRow) {
    const CopyCase cases[] = {
        {DisplayKind::colour, 80, 3, 12, "<Down> <Down> <Enter>", 5, 80, 0},
        {DisplayKind::colour, 80, 3, 12, "<Up> <Enter>", 2, 80, 0},
        // From a row with one column fewer the last usable column of the target turns blank.
        {DisplayKind::colour, 80, 24, 5, repeat("<Up>", 14) + "<Enter>", 10, 79, 80},
        {DisplayKind::colour, 80, 25, 79, "<Down> <Enter>", 1, 79, 80},
        {DisplayKind::colour, 80, 10, 1, repeat("<Down>", 15) + "<Enter>", 25, 79, 0},
        {DisplayKind::colour, 80, 1, 40, "<Up> <Enter>", 25, 79, 0},
        {DisplayKind::colour, 80, 24, 1, "<Down> <Enter>", 25, 79, 0},
        {DisplayKind::colour, 80, 25, 1, "<Up> <Enter>", 24, 79, 0},
        // All the way round.
        {DisplayKind::colour, 80, 7, 3, repeat("<Down>", 26) + "<Enter>", 8, 80, 0},
        {DisplayKind::colour, 80, 7, 3, repeat("<Up>", 25) + "<Down> <Enter>", 8, 80, 0},
        // "H" and "P" share the codes of Up and Down; other keys do nothing.
        {DisplayKind::colour, 80, 5, 5, "\"H\" \"H\" \"P\" <Enter>", 4, 80, 0},
        {DisplayKind::colour, 80, 5, 5,
         "\"h\" \"p\" \"x\" \"7\" <Space> <Esc> <F2> <F4> <Left> <PgDn> <A-F1> <C-Left> \"P\" "
         "<Enter>",
         6, 80, 0},
        {DisplayKind::colour, 40, 3, 40, "<Down> <Enter>", 4, 40, 0},
        {DisplayKind::colour, 40, 24, 39, repeat("<Up>", 22) + "<Enter>", 2, 39, 40},
        // On the monochrome display at width 40 the right half of the target stays.
        {DisplayKind::monochrome, 40, 3, 1, "<Down> <Enter>", 4, 40, 0},
        {DisplayKind::monochrome, 40, 25, 1, "<Down> <Enter>", 1, 39, 40},
        {DisplayKind::monochrome, 80, 12, 80, "<Up> <Enter>", 11, 80, 0},
        // Giving up changes no cell of the work area.
        {DisplayKind::colour, 80, 3, 12, "<Down> \"*\"", 0, 0, 0},
        {DisplayKind::monochrome, 40, 25, 39, "\"*\"", 0, 0, 0},
    };
    for (const CopyCase& c : cases)
        run_copy(c);
}

// Copying a row onto itself keeps it whole, its last cell included.
TEST(RowCopy, ARowCopiedOntoItselfStaysAsItWas) {
    for (const int row : {1, 12, 23, 24, 25}) {
        run_copy({DisplayKind::colour, 80, row, 7, "<Enter>", row, 0, 0});
        run_copy({DisplayKind::monochrome, 40, row, 7, "<Down> <Up> <Enter>", row, 0, 0});
    }
}

TEST(RowCopy, ChoosingShowsTheSelectionCursorAndTheIndicators) {
    const struct {
        int cursor_row, cursor_column;
        const char* script;
        int target;
    } cases[] = {
        {5, 80, "", 5},
        {5, 80, "<Up> <Up>", 3},
        {1, 30, "<Up>", 25},
        {25, 30, "<Down>", 1},
        // On rows 24 and 25 the cursor may stand on the indicator cell.
        {5, 80, "<Up> <Up> <Up> <Up> <Up> <Up>", 24},
        {5, 80, "<Up> <Up> <Up> <Up> <Up>", 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        Session s;
        test::prepare_at(s, DisplayKind::monochrome, 80, c.cursor_row, c.cursor_column);
        // The script ends while the target row is still being chosen.
        s.run_loop(std::string("<F4> ") + c.script);
        EXPECT_EQ(s.machine.cursor().row, c.target - 1);
        EXPECT_EQ(s.machine.cursor().column, c.cursor_column - 1);
        EXPECT_TRUE(s.machine.cursor().visible);
        EXPECT_EQ(s.machine.cursor().first_scan_line, 0);
        EXPECT_EQ(s.machine.cursor().last_scan_line, 13);
        for (const int row : {24, 25}) {
            EXPECT_EQ(s.character(row, 80), 18);
            EXPECT_EQ(s.attribute(row, 80), 0x70);
        }
        EXPECT_EQ(s.editor.cursor_row, c.cursor_row);
    }
}

TEST(RowCopy, ChirpsFollowTheSoundSwitchButTheBeepDoesNot) {
    for (const char* script : {"<Enter>", "\"*\""}) {
        SCOPED_TRACE(script);
        Session s;
        s.prepare();
        s.editor.sound_switch = 0;
        s.run_loop(std::string("<F4> ") + script);
        const bool gave_up = script[1] == '*';
        EXPECT_EQ(s.tones().size(), gave_up ? 1u : 0u);
        EXPECT_EQ(test::beeps(s.tones()), gave_up ? 1 : 0);
        EXPECT_EQ(s.editor.sound_switch, 0);
    }
}

TEST(RowCopy, KeysReadWhileChoosingBecomeTheKeyCode) {
    Session s;
    s.prepare();
    s.run_loop("<F4> <Down> \"h\"");
    EXPECT_EQ(s.editor.key_code, 'h');
    s.run_loop("<F4> <Down> <Enter>");
    EXPECT_EQ(s.editor.key_code, ascii::enter);
}

} // namespace
} // namespace gbw
