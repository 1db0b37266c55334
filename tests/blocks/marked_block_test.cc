// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/screen_primitives.hh"
#include "formats/cp437.hh"
#include "formats/cp437_turns.hh"
#include "formats/utf8.hh"
#include "support/page_image.hh"
#include "support/session.hh"
#include "support/sounds_heard.hh"

namespace gbw {
namespace {

using test::Cell;
using test::PageImage;
using test::Session;

int ticks(const std::vector<Tone>& tones) {
    return test::heard(tones, 2000, clock_tick * 2);
}

// Code page 437 codes of a UTF-8 text.
std::vector<std::uint8_t> codes_of(std::string_view text) {
    std::vector<std::uint8_t> codes;
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const char32_t glyph = next_utf8(bytes, at).value_or(U'?');
        codes.push_back(glyph < 0x80 ? static_cast<std::uint8_t>(glyph)
                                     : cp437_code(glyph).value_or('?'));
    }
    return codes;
}

// Three rows of three cells from row 2, column 3, each cell in an attribute of its own:
// 0x23 0x24 0x25 on row 2, 0x33 ... on row 3, 0x43 ... on row 4.
constexpr std::array<std::string_view, 3> frame_rows{"┌─╖", "│x<", "└▀Z"};

std::uint8_t frame_attribute(int row, int column) {
    return static_cast<std::uint8_t>(row * 0x10 + column);
}

void put_frame(Session& s) {
    for (int r = 0; r < 3; ++r) {
        const auto codes = codes_of(frame_rows[r]);
        for (int c = 0; c < 3; ++c)
            store_cell(s.editor, Row(2 + r), Column(3 + c), codes[c],
                       frame_attribute(2 + r, 3 + c));
    }
}

// The ways to give the frame's block: where the cursor starts and the keys that set the mark
// there and take the cursor to the opposite corner; where it ends.
struct Corners {
    const char* name;
    int row, column;
    const char* keys;
    int end_row, end_column;
};
constexpr Corners corner_orders[] = {
    {"top left to bottom right", 2, 3, "<A-b> <Down> <Down> <Right> <Right>", 4, 5},
    {"bottom right to top left", 4, 5, "<A-b> <Up> <Up> <Left> <Left>", 2, 3},
    {"top right to bottom left", 2, 5, "<A-b> <Down> <Down> <Left> <Left>", 4, 3},
    {"bottom left to top right", 4, 3, "<A-b> <Up> <Up> <Right> <Right>", 2, 5},
};

// What the frame's cells hold afterwards: the characters row by row, and for each cell the
// frame cell whose attribute it has, or -1 for the attribute given.
struct Expected {
    std::array<std::string_view, 3> rows;
    std::array<std::array<int, 3>, 3> from; // row * 10 + column of the frame cell
    std::uint8_t attribute = 0;
};

TEST(BlockCommands, ChangeTheBlockWhicheverCornerTheMarkIsAt) {
    const struct {
        const char* keys;
        Expected expected;
    } cases[] = {
        {"<A-m>", {{"╓─┐", ">x│", "Z▀┘"}, {{{25, 24, 23}, {35, 34, 33}, {45, 44, 43}}}}},
        {"<A-w>", {{"┌▄Z", "│x<", "└─╜"}, {{{43, 44, 45}, {33, 34, 35}, {23, 24, 25}}}}},
        {"<A-a>", {{"┌─╖", "│x<", "└▀Z"}, {{{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}}}, 0xAE}},
        {"<A-x>", {{"   ", "   ", "   "}, {{{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}}}, 0x07}},
    };
    for (const auto& c : cases)
        for (const Corners& corners : corner_orders) {
            SCOPED_TRACE(std::string(c.keys) + ", " + corners.name);
            Session s;
            test::prepare_at(s, DisplayKind::colour, 80, corners.row, corners.column);
            s.editor.current_foreground = 30; // with background 2: 0xAE
            s.editor.current_background = 2;
            put_frame(s);
            PageImage expected = s.page();
            for (int r = 0; r < 3; ++r) {
                const auto codes = codes_of(c.expected.rows[r]);
                for (int k = 0; k < 3; ++k) {
                    const int from = c.expected.from[r][k];
                    const std::uint8_t attribute =
                        from < 0 ? c.expected.attribute : frame_attribute(from / 10, from % 10);
                    test::set_cell(s, expected, 2 + r, 3 + k, Cell{codes[k], attribute});
                }
            }
            s.run_loop(std::string(corners.keys) + " " + c.keys);
            EXPECT_TRUE(test::page_is(s, expected));
            EXPECT_TRUE(test::cursor_at(s, corners.end_row, corners.end_column));
            EXPECT_FALSE(s.editor.block_mark);
            EXPECT_FALSE(s.machine.highlight());
            EXPECT_EQ(ticks(s.tones()), 2) << "the mark's and the command's";
        }
}

TEST(BlockCommands, FillTakesTheCellUnderTheCursor) {
    for (const Corners& corners : corner_orders) {
        SCOPED_TRACE(corners.name);
        Session s;
        test::prepare_at(s, DisplayKind::colour, 80, corners.row, corners.column);
        put_frame(s);
        PageImage expected = s.page();
        const Cell fill = test::cell_in(s, expected, corners.end_row, corners.end_column);
        for (int r = 2; r <= 4; ++r)
            for (int k = 3; k <= 5; ++k)
                test::set_cell(s, expected, r, k, fill);
        s.run_loop(std::string(corners.keys) + " <A-l>");
        EXPECT_TRUE(test::page_is(s, expected));
    }
}

// The frame copied (or cut) and pasted with its top-left cell at row 10, column 20.
TEST(BlockCommands, CopyAndCutThenPaste) {
    for (const bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "cut" : "copy");
        Session s;
        test::prepare_at(s, DisplayKind::colour, 80, 2, 3);
        put_frame(s);
        const PageImage before = s.page();
        PageImage expected = before;
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k) {
                test::set_cell(s, expected, 10 + r, 20 + k, test::cell_in(s, before, 2 + r, 3 + k));
                if (cut) test::set_cell(s, expected, 2 + r, 3 + k, Cell{});
            }
        s.run_loop(std::string("<A-b> <Down> <Down> <Right> <Right> ") + (cut ? "<A-x>" : "<A-c>") +
                   " <PgUp> <Down> <Down> <Down> <Down> <Home> <A-p>");
        EXPECT_TRUE(test::page_is(s, expected));
        EXPECT_EQ(ticks(s.tones()), 3);
        // The clipboard stays: a second paste gives the frame again.
        s.run_loop("<Right> <A-p>");
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(s.character(10 + r, 21 + k),
                          test::cell_in(s, before, 2 + r, 3 + k).character);
    }
}

TEST(BlockCommands, APasteIsCutAtTheLastUsableColumnAndRow25) {
    const struct {
        int width, row, column;
        int rows_written, columns_on_row_23;
    } cases[] = {
        {80, 23, 79, 3, 2}, // rows 24 and 25 end at column 79, their indicator cells untouched
        {80, 24, 1, 2, 0},  // the third row would lie below row 25
        {40, 22, 38, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " columns, at " + std::to_string(c.row) + "," +
                     std::to_string(c.column));
        Session s;
        test::prepare_at(s, DisplayKind::colour, c.width, 2, 3);
        put_frame(s);
        const PageImage before = s.page();
        s.run_loop("<A-b> <Down> <Down> <Right> <Right> <A-c>");
        s.editor.cursor_row = Row(c.row);
        s.editor.cursor_column = Column(c.column);
        s.run_loop("<A-p>");
        PageImage expected = before;
        for (int r = 0; r < 3 && c.row + r <= 25; ++r)
            for (int k = 0; k < 3; ++k)
                if (c.column + k <= last_usable_column(s.editor, Row(c.row + r)).value)
                    test::set_cell(s, expected, c.row + r, c.column + k,
                                   test::cell_in(s, before, 2 + r, 3 + k));
        EXPECT_TRUE(test::page_is(s, expected));
        // Nothing wrapped onto row 1 or column 1.
        EXPECT_EQ(test::cell_in(s, s.page(), 1, 1), Cell{});
    }
}

TEST(BlockCommands, PasteOverLeavesTheCellsUnderBlankCellsAsTheyWere) {
    Session s;
    test::prepare_at(s, DisplayKind::colour, 80, 2, 3);
    // A blank cell (20h/07h) in the middle, and a space in another attribute beside it.
    store_cell(s.editor, Row(2), Column(3), 'a', 0x1E);
    store_cell(s.editor, Row(2), Column(4), ' ', 0x07);
    store_cell(s.editor, Row(2), Column(5), ' ', 0x70);
    for (int k = 10; k <= 12; ++k)
        store_cell(s.editor, Row(8), Column(k), '#', 0x4F);
    s.run_loop("<A-b> <Right> <Right> <A-c> <PgUp> <Up> <Up> <Home> <Left> <Left> <Left> <Left> "
               "<Left> <Left> <Left> <Left> <Left> <Left> <A-o>");
    ASSERT_TRUE(test::cursor_at(s, 4, 10));
    // Pasted at row 4, so nothing of row 8 is touched; once more at row 8.
    s.editor.cursor_row = Row(8);
    s.run_loop("<A-o>");
    EXPECT_EQ(test::cell_in(s, s.page(), 8, 10), (Cell{'a', 0x1E}));
    EXPECT_EQ(test::cell_in(s, s.page(), 8, 11), (Cell{'#', 0x4F}));
    EXPECT_EQ(test::cell_in(s, s.page(), 8, 12), (Cell{' ', 0x70}));
    // A plain paste writes the blank cell too.
    s.run_loop("<A-p>");
    EXPECT_EQ(test::cell_in(s, s.page(), 8, 11), Cell{});
}

// A block whose right edge is column 80 and which reaches rows 24 and 25: the indicator cells
// are never written, and what a command reads from them is a blank cell.
TEST(BlockCommands, ABlockOverRows24And25LeavesTheIndicatorCells) {
    for (const char* command : {"<A-l>", "<A-a>", "<A-x>", "<A-m>", "<A-w>"}) {
        SCOPED_TRACE(command);
        Session s;
        test::prepare_at(s, DisplayKind::colour, 80, 23, 80);
        test::fill_display(s, [](int r, int c) {
            return Cell{static_cast<std::uint8_t>('A' + (r + c) % 26), 0x1F};
        });
        for (const int r : {24, 25})
            store_cell(s.editor, Row(r), Column(80), 0, 0);
        // From row 23, column 80 to row 25, column 78 (the cursor moves down into column 79).
        s.run_loop(std::string("<A-b> <Down> <Down> <Left> ") + command);
        ASSERT_TRUE(test::cursor_at(s, 25, 78));
        EXPECT_EQ(test::cell_in(s, s.page(), 24, 80), (Cell{0, 0}));
        EXPECT_EQ(test::cell_in(s, s.page(), 25, 80), (Cell{0, 0}));
        EXPECT_EQ(ticks(s.tones()), 2);
    }
}

TEST(BlockCommands, MirrorAndFlipStayInsideTheWorkAreaAndUndoThemselves) {
    Session s;
    test::prepare_at(s, DisplayKind::colour, 80, 22, 80);
    test::fill_display(s, [](int r, int c) {
        return Cell{static_cast<std::uint8_t>('A' + (r * 3 + c) % 26),
                    static_cast<std::uint8_t>(r + c)};
    });
    const PageImage before = s.page();
    // Rows 22-25, columns 77-80: column 80 lies in the work area on rows 22 and 23 only.
    s.run_loop("<A-b> <Down> <Down> <Down> <Left> <Left> <A-m>");
    ASSERT_TRUE(test::cursor_at(s, 25, 77));
    EXPECT_EQ(test::cell_in(s, s.page(), 22, 77), test::cell_in(s, before, 22, 80));
    EXPECT_EQ(test::cell_in(s, s.page(), 24, 77), test::cell_in(s, before, 24, 79));
    EXPECT_EQ(test::cell_in(s, s.page(), 24, 79), test::cell_in(s, before, 24, 77));
    s.run_loop("<A-b> <Up> <Up> <Up> <Right> <Right> <Right> <A-m>");
    ASSERT_TRUE(test::cursor_at(s, 22, 80));
    EXPECT_TRUE(test::page_is(s, before));
    s.run_loop("<A-b> <Down> <Down> <Down> <Left> <Left> <A-w>");
    EXPECT_EQ(test::cell_in(s, s.page(), 22, 80), test::cell_in(s, before, 23, 80));
    EXPECT_EQ(test::cell_in(s, s.page(), 22, 79), test::cell_in(s, before, 25, 79));
    EXPECT_EQ(test::cell_in(s, s.page(), 24, 80), test::cell_in(s, before, 24, 80));
    s.run_loop("<A-b> <Up> <Up> <Up> <Right> <Right> <Right> <A-w>");
    EXPECT_TRUE(test::page_is(s, before));
}

TEST(BlockCommands, EachChangeIsOneUndoStep) {
    const char* const commands[] = {"<A-x>", "<A-p>", "<A-o>", "<A-a>", "<A-l>", "<A-m>", "<A-w>"};
    for (const char* command : commands) {
        SCOPED_TRACE(command);
        Session s;
        test::prepare_at(s, DisplayKind::colour, 80, 2, 3);
        s.editor.current_foreground = 14;
        put_frame(s);
        // The clipboard holds the frame; the block is the frame again, from row 3, column 4
        // (so that a paste there changes the design).
        s.run_loop("<A-b> <Down> <Down> <Right> <Right> <A-c> <Up> <Left> <A-b> <Down> <Right>");
        const PageImage before = s.page();
        s.run_loop(command);
        ASSERT_NE(s.page(), before);
        EXPECT_EQ(s.editor.history.undo_steps(), 1u);
        s.run_loop("<A-u>");
        EXPECT_TRUE(test::page_is(s, before));
        EXPECT_FALSE(s.editor.block_mark) << "undo brings the design back, not the mark";
        s.run_loop("<A-r>");
        EXPECT_NE(s.page(), before);
    }
}

TEST(BlockCommands, WithoutAMarkOrAClipboardTheyBuzzAndChangeNothing) {
    const struct {
        const char* keys;
        bool mark_stays;
    } cases[] = {
        {"<A-c>", false},
        {"<A-x>", false},
        {"<A-a>", false},
        {"<A-l>", false},
        {"<A-m>", false},
        {"<A-w>", false},
        {"<A-p>", false},
        {"<A-o>", false},
        // An empty clipboard refuses a paste even while a mark is set, which then stays.
        {"<A-b> <A-p>", true},
        {"<A-b> <A-o>", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Session s;
        test::prepare_at(s, DisplayKind::colour, 80, 3, 4);
        put_frame(s);
        const PageImage before = s.page();
        s.run_loop(c.keys);
        EXPECT_EQ(s.page(), before);
        EXPECT_EQ(test::error_buzzes(s.tones()), 1);
        EXPECT_EQ(s.editor.history.undo_steps(), 0u);
        EXPECT_EQ(s.editor.block_mark.has_value(), c.mark_stays);
        EXPECT_TRUE(s.host.clipboard().empty());
    }
}

TEST(BlockMark, IsShownOnTheMachineAndClearedByASecondPress) {
    Session s;
    test::prepare_at(s, DisplayKind::colour, 80, 10, 80);
    s.run_loop("<A-b> <Down> <Down> <Down> <Down> <Down> <Down> <Down> <Down> <Down> <Down> "
               "<Down> <Down> <Down> <Down> <Down> <Left>");
    // Rows 10-25, columns 78-80; rows 24 and 25 end at column 79.
    ASSERT_TRUE(s.machine.highlight());
    const Highlight h = *s.machine.highlight();
    EXPECT_EQ(h, (Highlight{9, 24, 77, 79, 23, 78}));
    EXPECT_TRUE(h.contains(22, 79));
    EXPECT_FALSE(h.contains(23, 79));
    EXPECT_EQ(ticks(s.tones()), 1);
    s.run_loop("<A-b>");
    EXPECT_FALSE(s.machine.highlight());
    EXPECT_EQ(test::beeps(s.tones()), 1);
    // Typing goes on under the mark, which stays; the page never holds the highlight.
    s.run_loop("<A-b> \"ab\" <Up>");
    ASSERT_TRUE(s.machine.highlight());
    EXPECT_EQ(s.row_text(25).substr(77, 2), "ab");
    EXPECT_EQ(s.attribute(25, 78), 0x07);
}

TEST(Clipboard, OutlivesALoadAndAWidthToggleAndIsCutAt40Columns) {
    Session s;
    test::prepare_at(s, DisplayKind::colour, 80, 2, 3);
    put_frame(s);
    const Cell top_left = test::cell_in(s, s.page(), 2, 3);
    const Cell bottom_middle = test::cell_in(s, s.page(), 4, 4);
    s.run_loop("<C-F2> <C-F2> \"5\" <Enter> <A-b> <Down> <Down> <Right> <Right> <A-c> <C-l> "
               "<C-F1> <C-F1> \"5\" <Enter> <C-F5>");
    ASSERT_EQ(test::fanfares(s.tones()), 2);
    ASSERT_EQ(s.editor.display.design_width, 40);
    s.editor.cursor_row = Row(1);
    s.editor.cursor_column = Column(39);
    s.run_loop("<A-p>");
    EXPECT_EQ(test::cell_in(s, s.page(), 1, 39), top_left);
    EXPECT_EQ(test::cell_in(s, s.page(), 3, 40), bottom_middle);
    EXPECT_EQ(test::cell_in(s, s.page(), 2, 1), Cell{});
}

TEST(Clipboard, TheBlockGoesToTheSystemAsTextWithoutTrailingBlanks) {
    Session s;
    test::prepare_at(s, DisplayKind::colour, 80, 2, 3);
    put_frame(s);
    store_cell(s.editor, Row(3), Column(5), ' ', 0x4F); // a blank in colour is a blank too
    store_cell(s.editor, Row(2), Column(6), 0, 0x07);
    s.run_loop("<A-b> <Down> <Down> <Right> <Right> <Right> <A-c>");
    ASSERT_EQ(s.host.clipboard().size(), 1u);
    EXPECT_EQ(s.host.clipboard()[0], "┌─╖\n│x\n└▀Z");
    s.run_loop("<Up> <Up> <A-b> <Right> <Right> <Right> <A-x>");
    ASSERT_EQ(s.host.clipboard().size(), 2u);
    EXPECT_EQ(s.host.clipboard()[1], "") << "a row of blanks and code 0 is an empty line";
}

TEST(TurnTables, EveryPairTurnsBothWaysAndOtherGlyphsStay) {
    const char* mirror_pairs[] = {"┌┐", "└┘", "├┤", "╔╗", "╚╝", "╠╣", "╒╕", "╓╖",
                                  "╘╛", "╙╜", "╞╡", "╟╢", "▌▐", "→←", "►◄", "«»",
                                  "⌐¬", "()", "[]", "{}", "<>", "/\\"};
    const char* flip_pairs[] = {"┌└", "┐┘", "┬┴", "╔╚", "╗╝", "╦╩", "╒╘", "╕╛",
                                "╓╙", "╖╜", "╤╧", "╥╨", "▀▄", "↑↓", "▲▼", "/\\"};
    for (const char* pair : mirror_pairs) {
        const auto codes = codes_of(pair);
        ASSERT_EQ(codes.size(), 2u) << pair;
        EXPECT_EQ(cp437_mirrored(codes[0]), codes[1]) << pair;
        EXPECT_EQ(cp437_mirrored(codes[1]), codes[0]) << pair;
    }
    for (const char* pair : flip_pairs) {
        const auto codes = codes_of(pair);
        ASSERT_EQ(codes.size(), 2u) << pair;
        EXPECT_EQ(cp437_flipped(codes[0]), codes[1]) << pair;
        EXPECT_EQ(cp437_flipped(codes[1]), codes[0]) << pair;
    }
    for (const std::uint8_t code : codes_of("─│┼═║╬█Aa ░")) {
        EXPECT_EQ(cp437_mirrored(code), code) << int(code);
        EXPECT_EQ(cp437_flipped(code), code) << int(code);
    }
    EXPECT_EQ(cp437_mirrored(codes_of("┬")[0]), codes_of("┬")[0]);
    EXPECT_EQ(cp437_flipped(codes_of("├")[0]), codes_of("├")[0]);
    // Every table turns twice into the glyph it began with.
    for (int code = 0; code < 256; ++code) {
        const auto c = static_cast<std::uint8_t>(code);
        EXPECT_EQ(cp437_mirrored(cp437_mirrored(c)), c);
        EXPECT_EQ(cp437_flipped(cp437_flipped(c)), c);
    }
}

} // namespace
} // namespace gbw
