// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "formats/cp437.hh"
#include "formats/terminal_text.hh"
#include "sample_screens.hh"

namespace gbw {
namespace {

// Checks the escape sequences and glyphs that terminal_text writes for a screen, at each colour
// depth, at both widths and for a monochrome display. Each test puts a few cells on a blank screen
// and compares the first line, which first_row cuts out with its line feed. A sequence is expected
// only where the look changes, so a row of blanks after one cell has a single one.
std::string first_row(const std::string& text) {
    return text.substr(0, text.find('\n') + 1);
}

TEST(TerminalText, ColoursAsTheEditorPicksThemAtEachDepth) {
    Screen s = Screen::blank(80, DisplayKind::colour);
    // 9Eh is blinking yellow (14) on blue (1). Sixteen colours have 93 for the bright foreground;
    // with eight it becomes 33 and bold, and without colours bold, reverse and blink are left.
    test::put_text(s, 0, 0, "A", 0x9E);
    const std::string rest = "\x1B[0;37;40m" + std::string(79, ' ') + "\x1B[0m\n";
    const struct {
        ColourDepth depth;
        std::string first_cell;
        std::string rest;
    } cases[] = {
        {ColourDepth::palette,
         "\x1B[0;38;5;" + std::to_string(terminal_colour(14, ColourDepth::palette)) + ";48;5;" +
             std::to_string(terminal_colour(1, ColourDepth::palette)) + ";5mA",
         "\x1B[0;38;5;" + std::to_string(terminal_colour(7, ColourDepth::palette)) + ";48;5;" +
             std::to_string(terminal_colour(0, ColourDepth::palette)) + "m" + std::string(79, ' ') +
             "\x1B[0m\n"},
        {ColourDepth::sixteen, "\x1B[0;93;44;5mA", rest},
        {ColourDepth::eight, "\x1B[0;33;44;1;5mA", rest},
        {ColourDepth::none, "\x1B[0;1;7;5mA", "\x1B[0m" + std::string(79, ' ') + "\x1B[0m\n"},
    };
    for (const auto& c : cases) {
        const std::string text = terminal_text(s, c.depth);
        EXPECT_EQ(first_row(text), c.first_cell + c.rest);
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25);
    }
}

TEST(TerminalText, FortyColumnCellsTakeTwoColumns) {
    Screen s = Screen::blank(40, DisplayKind::colour);
    test::put_text(s, 0, 0, "A\xC4\xDB", 0x07);
    const std::string row = first_row(terminal_text(s, ColourDepth::sixteen));
    // A letter is followed by a space, while line and block glyphs are doubled so that they join
    // up.
    const std::string start = "\x1B[0;37;40m"
                              "A \u2500\u2500\u2588\u2588";
    EXPECT_EQ(row.substr(0, start.size()), start);
    // The sequence is 10 bytes, \"A \" 2, the two doubled glyphs 6 each in UTF-8, 37 blank cells
    // 74, and reset with line feed 5: 103.
    EXPECT_EQ(row.size(), 10 + 2 + 6 + 6 + 2 * 37 + 5u);
}

TEST(TerminalText, MonochromeRules) {
    Screen s = Screen::blank(80, DisplayKind::monochrome);
    test::put_text(s, 0, 0, "u", 0x09);
    // Attribute 00h hides the character, so a space is written for the h.
    test::put_text(s, 0, 1, "h", 0x00);
    test::put_text(s, 0, 2, "r", 0xF0);
    const std::string expected = "\x1B[0;97;40;4mu"
                                 "\x1B[0;30;40m "
                                 "\x1B[0;30;47;5mr"
                                 "\x1B[0;37;40m ";
    EXPECT_EQ(first_row(terminal_text(s, ColourDepth::sixteen)).substr(0, expected.size()),
              expected);
    // For a terminal without attributes only the glyphs, the hidden one blank.
    const std::string plain = terminal_text(s, ColourDepth::none, false);
    EXPECT_EQ(first_row(plain), "u r" + std::string(77, ' ') + "\n");
    EXPECT_EQ(plain.find('\x1B'), std::string::npos);
    EXPECT_EQ(std::count(plain.begin(), plain.end(), '\n'), 25);
}

} // namespace
} // namespace gbw
