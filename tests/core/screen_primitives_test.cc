// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "core/screen_primitives.hh"
#include "support/page_image.hh"
#include "support/session.hh"

namespace gbw {
namespace {

using test::Session;

// Rows 24 and 25 give up their last column, so their limit is one less than the design width.
TEST(Screen, LastUsableColumn) {
    Session s;
    s.prepare(DisplayKind::colour, 80);
    EXPECT_EQ(last_usable_column(s.editor, Row(23)), 80);
    EXPECT_EQ(last_usable_column(s.editor, Row(24)), 79);
    // Only the design width changes here, and the limit follows it.
    s.editor.display.design_width = 40;
    EXPECT_EQ(last_usable_column(s.editor, Row(1)), 40);
    EXPECT_EQ(last_usable_column(s.editor, Row(25)), 39);
}

// Past the last usable column the cursor goes to column 1 of the next row, and from the end of row
// 25 back to 1,1. At width 40 it wraps after column 40 even though the monochrome display has 80.
TEST(Screen, AdvanceCursor) {
    const struct {
        int width, row, column, to_row, to_column;
    } cases[] = {
        {80, 1, 1, 1, 2},   {80, 23, 80, 24, 1}, {80, 24, 79, 25, 1},
        {80, 25, 79, 1, 1}, {40, 23, 40, 24, 1}, {40, 25, 39, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " " + std::to_string(c.row) + "," +
                     std::to_string(c.column));
        Session s;
        test::prepare_at(s, DisplayKind::monochrome, c.width, c.row, c.column);
        advance_cursor(s.editor);
        EXPECT_EQ(s.editor.cursor_row, c.to_row);
        EXPECT_EQ(s.editor.cursor_column, c.to_column);
    }
}

TEST(Screen, WriteTextStoresControlCodesAndNeverScrolls) {
    Session s;
    s.prepare(DisplayKind::colour, 80);
    write_text(s.editor, Row(1), Column(1), "top", 7, 0);
    const std::string codes = "\x07\x0a\x0d\x1c\x1d";
    // Five codes from column 76 end exactly in the last cell, 25,80, where an ordinary terminal
    // write could scroll.
    write_text(s.editor, Row(25), Column(76), codes, 15, 1);
    write_text(s.editor, Row(24), Column(80), "\x0a", 7, 0);
    EXPECT_EQ(s.row_text(1, 3), "top");
    EXPECT_EQ(s.row_text(25).substr(75), codes);
    EXPECT_EQ(s.attribute(25, 80), 0x1F);
    EXPECT_EQ(s.character(24, 80), 0x0A);
    // A scroll would have moved row 24 up into this one.
    EXPECT_EQ(s.row_text(23), std::string(80, ' '));
    EXPECT_TRUE(s.tones().empty());
    // write_text takes its own position and leaves the editor's cursor alone.
    EXPECT_EQ(s.editor.cursor_row, 1);
    EXPECT_EQ(s.editor.cursor_column, 1);
}

TEST(Screen, PageImageLayoutFollowsDisplayColumns) {
    Session s;
    s.prepare(DisplayKind::colour, 40);
    store_cell(s.editor, Row(25), Column(40), 'X', 0x70);
    // Two bytes a cell, character first: (24 * 40 + 39) * 2 = 1998.
    EXPECT_EQ(s.page()[1998], 'X');
    EXPECT_EQ(s.page()[1999], 0x70);

    Session mono;
    mono.prepare(DisplayKind::monochrome, 40);
    store_cell(mono.editor, Row(24), Column(40), 'Y', 0x70);
    // Monochrome rows stay 80 cells long at design width 40: (23 * 80 + 39) * 2 = 3758.
    EXPECT_EQ(mono.page()[3758], 'Y');
}

} // namespace
} // namespace gbw
