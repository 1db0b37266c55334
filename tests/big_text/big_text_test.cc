// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "big_text/big_text.hh"
#include "formats/screen.hh"
#include "support/tdf_builder.hh"

namespace gbw {
namespace {

// Draws short texts from small fonts into a sheet of dots, then compares the characters, the
// attributes and the pen left behind. The fonts are built as file bytes and read back with
// read_tdf, so the drawing tests rest on the reader too. The three font functions each build their
// font once and hand out a reference to it, while each test or table case draws on a Sheet of its
// own. The pen is passed on from call to call and carries the column, the row and the height of
// the line so far, so the order of the calls decides where a glyph lands.
TdfFont font_of(const std::string& font) {
    TdfFile file = read_tdf(test::tdf_bytes(test::tdf_file({font})));
    // ASSERT cannot be used in a function that returns a value; with no font read, at(0) throws
    // instead of giving a bad reference.
    EXPECT_TRUE(file.problem.empty()) << file.problem;
    return file.fonts.at(0);
}

// Spacing 2: one free column after each glyph. "B" has a short second row.
const TdfFont& block_font() {
    // In the glyph data \r starts a new row and "&" marks a row as descender without drawing a
    // cell. So "y" has one row above the baseline and one below, "w" one above and two below.
    static const TdfFont font = font_of(test::tdf_font("BLOCK", 1, 2,
                                                       {{'A', 2, 2, "ab\rcd"},
                                                        {'B', 3, 2, "efg\rh"},
                                                        {'T', 1, 2, "T\rT"},
                                                        {'y', 1, 2, "y\ry&"},
                                                        {'w', 2, 1, "ww\rw&\rw&"},
                                                        {'f', 1, 1, "\xFF"}}));
    return font;
}

// Spacing 0: glyphs side by side; "@" is transparent, "O" a blank.
const TdfFont& outline_font() {
    // The letters name parts of a frame: E, A and F the top, C and D the sides, K and L the lower
    // corners. The second number given with the attribute picks the characters: the top row is DA
    // C4 BF with 0 and D5 CD B8 with 1.
    static const TdfFont font =
        font_of(test::tdf_font("LINES", 0, 0, {{'A', 3, 3, "EAF\rC@D\rKOL"}}));
    return font;
}

const TdfFont& colour_font() {
    // Each character is followed by its own attribute. The literal is split because "\x1Fb" would
    // be read as one longer hex escape.
    static const TdfFont font = font_of(test::tdf_font("PAINT", 2, 1,
                                                       {{'A', 2, 1,
                                                         "a\x1F"
                                                         "b\x4E"}}));
    return font;
}

// A design of dots in attribute 1Eh, 80 columns, the work area one cell short on rows 24
// and 25.
struct Sheet {
    Screen screen = Screen::blank(80, DisplayKind::colour);
    // How many cells of each row may be drawn on, from column 0.
    std::array<int, screen_rows> widths{};

    Sheet() {
        widths.fill(80);
        widths[23] = widths[24] = 79;
        for (std::size_t i = 0; i < screen.cells().size(); i += 2) {
            // No glyph here draws a dot or uses 1Eh, so a cell that still holds them was not
            // touched.
            screen.cells()[i] = '.';
            screen.cells()[i + 1] = 0x1E;
        }
    }
    // Drawing through the canvas changes this sheet's cells, so the sheet must outlive it.
    Canvas canvas() { return {screen.cells(), 80, widths}; }
    // Nothing is checked here: from + count must not pass 80.
    std::string row(int r, int from, int count) const {
        std::string s;
        for (int c = from; c < from + count; ++c)
            s += static_cast<char>(screen.row(r)[2 * static_cast<std::size_t>(c)]);
        return s;
    }
    std::uint8_t attribute(int r, int c) const {
        return screen.row(r)[2 * static_cast<std::size_t>(c) + 1];
    }
};

TEST(BigText, Layout) {
    using Cell = std::pair<int, int>; // row, column from 0
    const struct {
        const char* what;
        // A reference, which stays valid because the font functions return statics.
        const TdfFont& font;
        std::string text;
        Cell start;
        BigTextAlign align;
        Cell shown; // the first cell of the rows looked at
        std::vector<std::string> rows;
        // The pen moves on even where cells are clipped: "BA" from column 76 ends at 76 + 4 + 3 =
        // 83.
        Cell pen;
    } cases[] = {
        // clang-format off
        {"a gap after each glyph", block_font(), "AB", {0, 0}, BigTextAlign::top,
         {0, 0}, {"ab.efg..", "cd.h....", "........"}, {0, 7}},
        {"a space is the gap wide", block_font(), "A A", {1, 2}, BigTextAlign::top,
         {1, 0}, {"..ab..ab.", "..cd..cd."}, {1, 9}},
        {"the other case stands in, a letter neither has is skipped", block_font(), "azQa", {0, 0},
         BigTextAlign::top, {0, 0}, {"ab.ab.", "cd.cd."}, {0, 6}},
        {"a new line below the tallest glyph, where the text began; an empty one font-high",
         block_font(), "TA\nB\n\nA", {2, 4}, BigTextAlign::top, {2, 3},
         {".T.ab.", ".T.cd.", ".efg..", ".h....", "......", "......", ".ab...", ".cd..."},
         {8, 7}},
        {"descender rows hang below the baseline", block_font(), "Tyw", {0, 0},
         BigTextAlign::bottom, {0, 0}, {"T......", "T.y.ww.", "..y.w..", "....w..", "......."},
         {0, 7}},
        {"top alignment ignores descenders", block_font(), "Tyw\nA", {0, 0}, BigTextAlign::top,
         {0, 0}, {"T.y.ww.", "T.y.w..", "....w..", "ab....."}, {3, 3}},
        {"a hard blank is character FFh", block_font(), "f", {0, 1}, BigTextAlign::top,
         {0, 0}, {".\xFF."}, {0, 3}},
        {"clipped at the right, nothing wraps", block_font(), "BA", {0, 76}, BigTextAlign::top,
         {0, 74}, {"..efg.", "..h...", "......"}, {0, 83}},
        {"clipped at the bottom and the indicator cells", block_font(), "A", {23, 78},
         BigTextAlign::top, {22, 76}, {"....", "..a.", "..c."}, {23, 81}},
        {"outline: \"@\" leaves the design, \"O\" blanks it", outline_font(), "AA", {0, 0},
         BigTextAlign::top, {0, 0},
         {"\xDA\xC4\xBF\xDA\xC4\xBF.", "\xB3.\xB3\xB3.\xB3.", "\xC0 \xD9\xC0 \xD9."}, {0, 6}},
        {"spacing 0: a space is one column", outline_font(), "A A", {0, 0}, BigTextAlign::top,
         {0, 0}, {"\xDA\xC4\xBF.\xDA\xC4\xBF."}, {0, 7}},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sheet sheet;
        Canvas canvas = sheet.canvas();
        // The start column is also where later lines begin: "TA\nB" from column 4 puts "B" at
        // column 4 again.
        BigTextPen pen = pen_at(c.start.first, c.start.second);
        draw_big_text(canvas, c.font, {0x07, 0}, pen, c.text, c.align);
        for (std::size_t r = 0; r < c.rows.size(); ++r) {
            const int row = c.shown.first + static_cast<int>(r);
            EXPECT_EQ(sheet.row(row, c.shown.second, static_cast<int>(c.rows[r].size())), c.rows[r])
                << "row " << row;
        }
        EXPECT_EQ(pen.row, c.pen.first);
        EXPECT_EQ(pen.column, c.pen.second);
        // Nothing wrapped onto the next rows' first columns.
        EXPECT_EQ(sheet.row(24, 0, 3), "...");
    }
}

// One pen runs through three fonts: the block "A" takes columns 0 to 2 with its gap, the colour
// "A" 3 and 4, the outline "A" 5 to 7.
TEST(BigText, AttributesByFontType) {
    Sheet sheet;
    Canvas canvas = sheet.canvas();
    BigTextPen pen = pen_at(0, 0);
    draw_big_text(canvas, block_font(), {0x4F, 0}, pen, "A");
    // The 4Fh given here must not show: a colour font brings its own attributes, 1Fh and 4Eh.
    draw_big_text(canvas, colour_font(), {0x4F, 0}, pen, "A");
    draw_big_text(canvas, outline_font(), {0x2A, 1}, pen, "A");
    EXPECT_EQ(sheet.row(0, 0, 9), "ab.ab\xD5\xCD\xB8.");
    EXPECT_EQ(sheet.row(1, 5, 3), "\xB3.\xB3");
    EXPECT_EQ(sheet.attribute(0, 0), 0x4F);
    EXPECT_EQ(sheet.attribute(1, 1), 0x4F);
    EXPECT_EQ(sheet.attribute(0, 2), 0x1E); // the gap is left as it was
    EXPECT_EQ(sheet.attribute(0, 3), 0x1F);
    EXPECT_EQ(sheet.attribute(0, 4), 0x4E);
    EXPECT_EQ(sheet.attribute(0, 5), 0x2A);
    EXPECT_EQ(sheet.attribute(1, 6), 0x1E); // transparent
    EXPECT_EQ(sheet.attribute(2, 6), 0x2A); // a blank in the attribute
}

TEST(BigText, LettersOneAtATime) {
    Sheet sheet;
    Canvas canvas = sheet.canvas();
    BigTextPen pen = pen_at(3, 10);
    EXPECT_TRUE(draw_letter(canvas, block_font(), {}, pen, 'T'));
    // The font has neither "z" nor "Z", so nothing is drawn and the pen stays.
    EXPECT_FALSE(draw_letter(canvas, block_font(), {}, pen, 'z'));
    EXPECT_FALSE(draw_letter(canvas, block_font(), {}, pen, 0xE9));
    EXPECT_TRUE(draw_letter(canvas, block_font(), {}, pen, ' '));
    // 10 + 2 for "T" and its gap + 1 for the space; the two refused letters add nothing.
    EXPECT_EQ(pen.column, 13);
    EXPECT_EQ(pen.line_height, 2);
    next_line(block_font(), pen);
    // 3 + 2, the height "T" gave the line; the column goes back to the start.
    EXPECT_EQ(pen.row, 5);
    EXPECT_EQ(pen.column, 10);
    EXPECT_TRUE(draw_letter(canvas, block_font(), {}, pen, ' '));
    next_line(block_font(), pen); // a line without glyphs is as tall as the font
    // 5 + 2: a space sets no line height, so the font's own counts, which is 2 although "w" has
    // three rows.
    EXPECT_EQ(pen.row, 7);
}

} // namespace
} // namespace gbw
