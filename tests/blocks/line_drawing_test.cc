// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/screen_primitives.hh"
#include "formats/cp437.hh"
#include "formats/utf8.hh"
#include "support/page_image.hh"
#include "support/session.hh"
#include "support/sounds_heard.hh"

namespace gbw {
namespace {

using test::Session;

// Foreground 14 on background 1.
constexpr int current_foreground = 14;
constexpr int current_background = 1;
// Background in the upper four bits and foreground in the lower four: 1 * 16 + 14 = 0x1E.
constexpr std::uint8_t current_attribute = 0x1E;

// A space follows each key, the last one too, so results can be joined with further keys as they
// are. times(2, "<Up>") gives "<Up> <Up> ".
std::string times(int n, std::string_view key) {
    std::string keys;
    for (int i = 0; i < n; ++i)
        keys += std::string(key) + " ";
    return keys;
}

// A picture of cells from a top-left cell on, one string of glyphs a row up to the first
// empty one; a blank in it leaves the cell as it is.
struct Picture {
    int top, left;
    // Rows that are not given are empty, which is how height() finds the end. A picture without
    // rows has height 0 and draws nothing, as the strokes on an empty page use it.
    std::array<std::string_view, 8> rows;
    std::size_t height() const {
        std::size_t n = 0;
        while (n < rows.size() && !rows[n].empty())
            ++n;
        return n;
    }
};

void draw(Session& s, const Picture& picture) {
    for (std::size_t r = 0; r < picture.height(); ++r) {
        const std::string_view text = picture.rows[r];
        const auto bytes =
            std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
        int column = picture.left;
        // The column advances by one for a glyph while the position advances by its bytes, since a
        // line piece takes three bytes in UTF-8. The skip for a blank still moves the column on,
        // so blanks keep the rest of the row in place.
        for (std::size_t at = 0; at < bytes.size(); ++column) {
            const char32_t glyph = next_utf8(bytes, at).value_or(U'?');
            if (glyph == U' ') continue;
            // The attribute 0x07 differs from current_attribute, so a test can tell cells placed
            // here from cells the editor has drawn.
            store_cell(s.editor, Row(picture.top + static_cast<int>(r)), Column(column),
                       cp437_code(glyph).value_or('?'), 0x07);
        }
    }
}

// The glyphs of the cells under the picture, its size.
std::vector<std::string> shown(const Session& s, const Picture& picture) {
    std::vector<std::string> rows;
    for (std::size_t r = 0; r < picture.height(); ++r) {
        const std::string_view text = picture.rows[r];
        const auto bytes =
            std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
        std::string row;
        int column = picture.left;
        for (std::size_t at = 0; at < bytes.size(); ++column) {
            // The glyph itself is not needed: decoding it moves on in the text, so that one cell
            // is read from the screen for each glyph of the picture, blanks included.
            next_utf8(bytes, at);
            append_utf8(row, cp437_glyph(s.character(picture.top + static_cast<int>(r), column)));
        }
        rows.push_back(row);
    }
    return rows;
}

// Gives the picture the same form as shown(), with the same number of rows, so the two can be
// compared directly.
std::vector<std::string> rows_of(const Picture& picture) {
    return {picture.rows.begin(),
            picture.rows.begin() + static_cast<std::ptrdiff_t>(picture.height())};
}

struct Stroke {
    const char* name;
    int row, column; // where the cursor starts
    Picture before;
    std::string keys;
    Picture after;
    // Where the cursor must be after the keys.
    int end_row, end_column;
};

// The first press of the key turns on single lines and the second turns them to double, hence one
// press here and two in the next string. The space at the end lets other keys follow.
const std::string single = "<A-d> ";
const std::string twice = "<A-d> <A-d> ";

// A step draws in the cell it leaves and in the cell it enters. A piece keeps the arms that meet
// its neighbours and gains the one along the move. Going down from row 2 to row 4 onto a single
// line adds just the arm up, which gives ┴; one step further adds the arm down and makes it ┼.
TEST(LineDrawing, Strokes) {
    // Weights mix where code page 437 has a piece for it: single to the right and then double down
    // makes the corner ╖. It has no piece with a single left and a double right arm, so a double
    // line along a single one ends in plain ═ pieces. Blanks around some of the frames show that
    // nothing is drawn beside them.
    const Stroke strokes[] = {
        {"a closed frame",
         3,
         3,
         {3, 3, {}},
         single + times(10, "<Right>") + times(5, "<Down>") + times(10, "<Left>") +
             times(5, "<Up>"),
         {2,
          2,
          {"             ", " ┌─────────┐ ", " │         │ ", " │         │ ", " │         │ ",
           " │         │ ", " └─────────┘ ", "             "}},
         3,
         3},
        {"a double frame",
         3,
         3,
         {3, 3, {}},
         twice + "<Right> <Right> <Down> <Down> <Left> <Left> <Up> <Up>",
         {3, 3, {"╔═╗", "║ ║", "╚═╝"}},
         3,
         3},
        {"down through a single line",
         2,
         5,
         {4, 2, {"───────"}},
         single + times(4, "<Down>"),
         {2, 2, {"   │   ", "   │   ", "───┼───", "   │   ", "   │   "}},
         6,
         5},
        {"single down through a double line",
         2,
         5,
         {4, 2, {"═══════"}},
         single + times(4, "<Down>"),
         {2, 2, {"   │   ", "   │   ", "═══╪═══", "   │   ", "   │   "}},
         6,
         5},
        {"double left through a single line",
         5,
         8,
         {3, 5, {"│", "│", "│", "│", "│"}},
         twice + times(6, "<Left>"),
         {3, 2, {"   │  ", "   │  ", "═══╪══", "   │  ", "   │  "}},
         5,
         2},
        {"a T from above",
         2,
         5,
         {4, 2, {"───────"}},
         single + "<Down> <Down>",
         {2, 2, {"   │   ", "   │   ", "───┴───"}},
         4,
         5},
        {"a T from below",
         6,
         5,
         {4, 2, {"───────"}},
         single + "<Up> <Up>",
         {4, 2, {"───┬───", "   │   ", "   │   "}},
         4,
         5},
        {"a T from the left",
         5,
         2,
         {3, 5, {"│", "│", "│", "│", "│"}},
         single + times(3, "<Right>"),
         {3, 2, {"   │", "   │", "───┤", "   │", "   │"}},
         5,
         5},
        {"a T from the right",
         5,
         8,
         {3, 5, {"│", "│", "│", "│", "│"}},
         single + times(3, "<Left>"),
         {3, 5, {"│   ", "│   ", "├───", "│   ", "│   "}},
         5,
         5},
        {"a double T from above onto a single line",
         2,
         5,
         {4, 2, {"───────"}},
         twice + "<Down> <Down>",
         {2, 2, {"   ║   ", "   ║   ", "───╨───"}},
         4,
         5},
        {"a double T from the right onto a single line",
         5,
         8,
         {3, 5, {"│", "│", "│", "│", "│"}},
         twice + times(3, "<Left>"),
         {3, 5, {"│   ", "│   ", "╞═══", "│   ", "│   "}},
         5,
         5},
        {"a corner from single to double",
         3,
         3,
         {3, 3, {}},
         single + "<Right> <Right> <A-d> <Down> <Down>",
         {3, 3, {"──╖", "  ║", "  ║"}},
         5,
         5},
        {"double along a single line",
         4,
         3,
         {4, 2, {"──────"}},
         twice + "<Right> <Right>",
         {4, 2, {"─═══──"}},
         4,
         5},
        {"over text",
         4,
         2,
         {4, 2, {"text!"}},
         single + times(3, "<Right>"),
         {4, 2, {"────!"}},
         4,
         5},
        {"a line end leaves its straight piece",
         4,
         3,
         {4, 2, {"──"}},
         single + "<Up>",
         {3, 2, {" │", "─┘"}},
         3,
         3},
        {"off after double",
         4,
         4,
         {4, 2, {}},
         twice + "<A-d> <Right> <Down>",
         {4, 2, {"     ", "     "}},
         5,
         5},
        {"other keys as ever",
         4,
         4,
         {4, 2, {}},
         single + "<Right> \"x\" <Right>",
         {4, 2, {"  ─x─"}},
         4,
         7},
    };
    for (const Stroke& stroke : strokes) {
        SCOPED_TRACE(stroke.name);
        // A new session for each stroke, because the drawing mode and the page would otherwise
        // carry over to the next one.
        Session s;
        test::prepare_at(s, DisplayKind::colour, 80, stroke.row, stroke.column);
        draw(s, stroke.before);
        s.run_loop(stroke.keys);
        // Compares just the cells the picture covers, so a picture has to be large enough to hold
        // what matters in its case.
        EXPECT_EQ(shown(s, stroke.after), rows_of(stroke.after));
        EXPECT_TRUE(test::cursor_at(s, stroke.end_row, stroke.end_column));
    }
}

// Drawn cells take the current attribute; the rest keep theirs.
TEST(LineDrawing, DrawsInTheCurrentAttribute) {
    Session s;
    // The cursor starts inside the line, which runs from column 2 to column 7. One step down
    // redraws the cell it leaves, now with an arm down, and draws the cell below; the neighbours
    // at columns 3 and 5 are not rewritten.
    test::prepare_at(s, DisplayKind::colour, 80, 4, 4);
    s.editor.current_foreground = current_foreground;
    s.editor.current_background = current_background;
    draw(s, {4, 2, {"──────"}});
    s.run_loop("<A-d> <Down>");
    EXPECT_EQ(s.character(4, 4), 194); // ┬
    EXPECT_EQ(s.attribute(4, 4), current_attribute);
    EXPECT_EQ(s.attribute(5, 4), current_attribute);
    EXPECT_EQ(s.attribute(4, 3), 0x07);
    EXPECT_EQ(s.attribute(4, 5), 0x07);
}

// A move that wraps, or that the indicator cell turns aside, moves as ever and draws nothing.
TEST(LineDrawing, MovesThatAreNoStepDrawNothing) {
    const struct {
        const char* name;
        int width, row, column;
        const char* key;
        // The moves end where they would without drawing, which shows that the mode holds back the
        // line and not the cursor.
        int end_row, end_column;
    } cases[] = {
        {"right from the last column", 80, 10, 80, "<Right>", 10, 1},
        {"left from the first column", 80, 10, 1, "<Left>", 10, 80},
        {"up from row 1", 80, 1, 7, "<Up>", 25, 7},
        {"down from row 25", 80, 25, 7, "<Down>", 1, 7},
        {"down onto row 24 in column 80", 80, 23, 80, "<Down>", 24, 79},
        {"right from the last cell of row 24", 80, 24, 79, "<Right>", 24, 1},
        {"right from the last column at width 40", 40, 10, 40, "<Right>", 10, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        test::prepare_at(s, DisplayKind::colour, c.width, c.row, c.column);
        // The whole page is compared, so a piece drawn at either end of the move would show. It
        // also shows that turning the mode on writes nothing to the page.
        const test::PageImage before = s.page();
        s.run_loop(std::string("<A-d> ") + c.key);
        EXPECT_TRUE(test::page_is(s, before));
        EXPECT_TRUE(test::cursor_at(s, c.end_row, c.end_column));
    }
}

// Down from column 80 onto row 24 the cursor turns aside to column 79 and draws nothing; the
// indicator cells stay as they were.
TEST(LineDrawing, StopsShortOfTheIndicatorCells) {
    Session s;
    test::prepare_at(s, DisplayKind::colour, 80, 22, 78);
    // Character and attribute 0 differ from what a drawn line would leave, so any piece put there
    // is noticed.
    for (const int row : {24, 25})
        store_cell(s.editor, Row(row), Column(80), 0, 0);
    // Two steps right reach column 80 and one step down reaches row 23. The next step down lands
    // on column 79 of row 24 without drawing, so the cell at row 23 stays a plain │. The step left
    // then draws columns 79 and 78.
    s.run_loop("<A-d> <Right> <Right> <Down> <Down> <Left>");
    // The picture's last cell lies on the indicator cell of row 24, whose character 0 is shown as
    // a blank.
    const Picture after{22, 78, {"──┐", "  │", "── "}};
    EXPECT_EQ(shown(s, after), rows_of(after));
    for (const int row : {24, 25}) {
        EXPECT_EQ(s.character(row, 80), 0);
        EXPECT_EQ(s.attribute(row, 80), 0);
    }
    EXPECT_TRUE(test::cursor_at(s, 24, 78));
}

TEST(LineDrawing, AltDCyclesSingleDoubleOff) {
    Session s;
    s.prepare();
    const LineWeight expected[] = {LineWeight::single, LineWeight::doubled, LineWeight::none,
                                   LineWeight::single};
    // The counts are totals, since the session goes on through all four presses: single adds one
    // tick, double adds two, off adds a beep instead, and single again adds one more tick, giving
    // 1, 3, 3, 4.
    const int ticks[] = {1, 3, 3, 4};
    const int beeps[] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        s.run_loop("<A-d>");
        EXPECT_EQ(s.editor.line_drawing, expected[i]);
        EXPECT_EQ(test::heard(s.tones(), 2000, clock_tick * 2), ticks[i]);
        EXPECT_EQ(test::beeps(s.tones()), beeps[i]);
    }
}

// Each drawing key is a step of its own, the cursor's place included.
TEST(LineDrawing, EachStepIsOneUndoStep) {
    Session s;
    test::prepare_at(s, DisplayKind::colour, 80, 4, 4);
    const test::PageImage blank = s.page();
    // Turning the mode on is not a step to undo: from the page after both moves, two undos already
    // lead back to the blank page and the starting cell.
    s.run_loop("<A-d> <Right> <Right>");
    const test::PageImage two = s.page();
    // The mode lasts from one run to the next, so this key still draws. Its undo has to take back
    // both the new piece and the corner that replaced the line's end.
    s.run_loop("<Down> <A-u>");
    EXPECT_TRUE(test::page_is(s, two));
    EXPECT_TRUE(test::cursor_at(s, 4, 6));
    s.run_loop("<A-u> <A-u>");
    EXPECT_TRUE(test::page_is(s, blank));
    EXPECT_TRUE(test::cursor_at(s, 4, 4));
    // Three redos bring back the two moves right and the move down, with the corner as it was
    // drawn.
    s.run_loop("<A-r> <A-r> <A-r>");
    const Picture after{4, 4, {"──┐", "  │"}};
    EXPECT_EQ(shown(s, after), rows_of(after));
    EXPECT_TRUE(test::cursor_at(s, 5, 6));
}

// The block from row 3, column 3 to row 6, column 8, marked from its top-left corner.
const std::string block_3_3_to_6_8 = "<A-b> <Down> <Down> <Down> " + times(5, "<Right>");

// Enter alone means kind 1, and leading zeros do not matter, so "008" is kind 8. Kinds 1 to 4
// combine line weights: 3 is double across and single down, 4 the reverse. Kinds 5 to 8 fill the
// border with one shading character.
TEST(FrameBlock, Kinds) {
    const struct {
        const char* count;
        std::array<std::string_view, 8> rows;
    } cases[] = {
        {"<Enter>", {"┌────┐", "│abcd│", "│    │", "└────┘"}},
        {"\"1\" <Enter>", {"┌────┐", "│abcd│", "│    │", "└────┘"}},
        {"\"2\" <Enter>", {"╔════╗", "║abcd║", "║    ║", "╚════╝"}},
        {"\"3\" <Enter>", {"╒════╕", "│abcd│", "│    │", "╘════╛"}},
        {"\"4\" <Enter>", {"╓────╖", "║abcd║", "║    ║", "╙────╜"}},
        {"\"5\" <Enter>", {"░░░░░░", "░abcd░", "░    ░", "░░░░░░"}},
        {"\"6\" <Enter>", {"▒▒▒▒▒▒", "▒abcd▒", "▒    ▒", "▒▒▒▒▒▒"}},
        {"\"7\" <Enter>", {"▓▓▓▓▓▓", "▓abcd▓", "▓    ▓", "▓▓▓▓▓▓"}},
        {"\"008\" <Enter>", {"██████", "█abcd█", "█    █", "██████"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        Session s;
        test::prepare_at(s, DisplayKind::colour, 80, 3, 3);
        s.editor.current_foreground = current_foreground;
        s.editor.current_background = current_background;
        // Text on the border goes; inside the frame and beside it it stays.
        draw(s, {4, 2, {"xzabcdyx"}});
        s.run_loop(block_3_3_to_6_8 + "<A-f> " + c.count);
        const Picture after{3, 3, c.rows};
        EXPECT_EQ(shown(s, after), rows_of(after));
        EXPECT_EQ(s.character(4, 2), 'x');
        EXPECT_EQ(s.character(4, 9), 'x');
        // A corner, a cell of the top edge, one of the left side and the opposite corner. The
        // first entry names the pair type, and the others in braces take it over.
        for (const auto& [row, column] : {std::pair{3, 3}, {3, 5}, {5, 3}, {6, 8}})
            EXPECT_EQ(s.attribute(row, column), current_attribute) << row << "," << column;
        EXPECT_EQ(s.attribute(4, 4), 0x07);
        EXPECT_EQ(s.attribute(4, 9), 0x07);
        EXPECT_TRUE(s.editor.block_mark) << "the mark stays";
        // The cursor is still at the corner where the marking ended, so framing does not move it.
        EXPECT_TRUE(test::cursor_at(s, 6, 8));
        EXPECT_EQ(test::error_buzzes(s.tones()), 0);
    }
}

// The pictures hold the cells around the block, which stay blank.
TEST(FrameBlock, OneCellHighOrWideIsAStraightLine) {
    // Kind 3 has different weights across and down, so the result tells which one was taken: ═ for
    // one row and │ for one column. A single cell counts as a row.
    const struct {
        const char* name;
        const char* keys;
        Picture after;
    } cases[] = {
        {"one row",
         "<A-b> <Right> <Right> <Right> <A-f> \"3\" <Enter>",
         {3, 2, {"      ", " ════ ", "      "}}},
        {"one column",
         "<A-b> <Down> <Down> <A-f> \"3\" <Enter>",
         {3, 2, {"   ", " │ ", " │ ", " │ ", "   "}}},
        {"one cell", "<A-b> <A-f> \"2\" <Enter>", {3, 2, {"   ", " ═ ", "   "}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        test::prepare_at(s, DisplayKind::colour, 80, 4, 3);
        s.run_loop(c.keys);
        EXPECT_EQ(shown(s, c.after), rows_of(c.after));
    }
}

// Lines that meet the border from outside or inside join the frame; what the border cells held
// goes, and a piece beside the frame with no arm toward it stays apart.
TEST(FrameBlock, JoinsTheLinesThatMeetItsBorder) {
    // The block covers rows 3 to 6 and columns 3 to 8. The │ at row 2, column 6 points down at the
    // top edge and makes a T there; the │ at row 3, column 9 touches the right side but has no arm
    // to the left. The ─ at row 4, column 8 lies on the border itself, so it is replaced and
    // leaves no arm.
    const Picture before{
        2, 2, {"    │    ", "       │ ", "─     ─  ", "  ────   ", "         ", "    │    "}};
    // The frame's weight and that of the line meeting it are kept apart: a single line from above
    // gives ┴ on a single edge and ╧ on a double one. The row inside meets both sides and joins
    // each.
    const struct {
        const char* count;
        Picture after;
    } cases[] = {
        {"<Enter>",
         {2, 2, {"    │    ", " ┌──┴─┐│ ", "─┤    │  ", " ├────┤  ", " └──┬─┘  ", "    │    "}}},
        {"\"2\" <Enter>",
         {2, 2, {"    │    ", " ╔══╧═╗│ ", "─╢    ║  ", " ╟────╢  ", " ╚══╤═╝  ", "    │    "}}},
        {"\"3\" <Enter>",
         {2, 2, {"    │    ", " ╒══╧═╕│ ", "─┤    │  ", " ├────┤  ", " ╘══╤═╛  ", "    │    "}}},
        {"\"4\" <Enter>",
         {2, 2, {"    │    ", " ╓──┴─╖│ ", "─╢    ║  ", " ╟────╢  ", " ╙──┬─╜  ", "    │    "}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        Session s;
        test::prepare_at(s, DisplayKind::colour, 80, 3, 3);
        draw(s, before);
        s.run_loop(block_3_3_to_6_8 + "<A-f> " + c.count);
        EXPECT_EQ(shown(s, c.after), rows_of(c.after));
    }
}

// The indicator cells as the command prompt leaves them.
void clear_indicator_cells(Session& s) {
    for (const int row : {24, 25})
        store_cell(s.editor, Row(row), Column(80), 0, 0);
}

// Without a mark the command is refused before it asks for a kind, and the second press of the
// marking key takes the mark away again. With a mark it asks first, and then refuses numbers
// outside 1 to 8. Either way there is one buzz and the page stays as it was.
TEST(FrameBlock, RefusedWithoutAMarkOrAKind) {
    const struct {
        const char* keys;
        bool prompted;
    } cases[] = {
        {"<A-f>", false},
        {"<A-b> <Right> <Down> <A-b> <A-f>", false},
        {"<A-b> <Right> <Down> <A-f> \"0\" <Enter>", true},
        {"<A-b> <Right> <Down> <A-f> \"9\" <Enter>", true},
        {"<A-b> <Right> <Down> <A-f> \"12\" <Enter>", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Session s;
        test::prepare_at(s, DisplayKind::colour, 80, 3, 3);
        // The prompt leaves these cells cleared, so they are cleared beforehand; otherwise the
        // page would differ from the earlier image even though no frame was drawn.
        clear_indicator_cells(s);
        const test::PageImage before = s.page();
        s.run_loop(c.keys);
        EXPECT_TRUE(test::page_is(s, before));
        EXPECT_EQ(test::error_buzzes(s.tones()), 1);
        // The chirp is heard when the prompt opens, so this tells a refusal at once from a refusal
        // after the answer.
        EXPECT_EQ(test::chirp_tones(s.tones()) > 0, c.prompted);
    }
}

TEST(FrameBlock, GivenUpAtThePromptChangesNothing) {
    Session s;
    test::prepare_at(s, DisplayKind::colour, 80, 3, 3);
    clear_indicator_cells(s);
    const test::PageImage before = s.page();
    // The '*' gives up the prompt although a valid kind has been typed. It is answered by a beep,
    // unlike a refused kind, which gets the error buzz.
    s.run_loop(block_3_3_to_6_8 + "<A-f> \"2*\"");
    EXPECT_TRUE(test::page_is(s, before));
    EXPECT_EQ(test::beeps(s.tones()), 1);
    EXPECT_EQ(test::error_buzzes(s.tones()), 0);
}

TEST(FrameBlock, IsOneUndoStep) {
    Session s;
    test::prepare_at(s, DisplayKind::colour, 80, 3, 3);
    clear_indicator_cells(s);
    // One of these two cells lies outside the frame and one on its left side, so undo has to bring
    // back a piece that the border replaced.
    draw(s, {4, 2, {"──"}});
    const test::PageImage before = s.page();
    s.run_loop(block_3_3_to_6_8 + "<A-f> <Enter>");
    const test::PageImage framed = s.page();
    // A single undo must clear the border as a whole, however many cells it wrote, and leave the
    // cursor at the end of the block.
    s.run_loop("<A-u>");
    EXPECT_TRUE(test::page_is(s, before));
    EXPECT_TRUE(test::cursor_at(s, 6, 8));
    s.run_loop("<A-r>");
    EXPECT_TRUE(test::page_is(s, framed));
}

} // namespace
} // namespace gbw
