// SPDX-License-Identifier: MIT
// tmux, a terminal of its own, shows the exported ANSI files.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "formats/ansi_format.hh"
#include "formats/cp437.hh"
#include "formats/utf8.hh"
#include "sample_screens.hh"
#include "support/temp_directory.hh"
#include "support/tmux_pane.hh"

namespace gbw {
namespace {

// Full rows, rows with blank ends and blank rows, some of them one after another.
Screen lettered_screen(int columns) {
    Screen s = Screen::blank(columns, DisplayKind::colour);
    for (int r = 0; r < screen_rows; ++r) {
        const int length = r % 5 == 3 ? 17 : r % 7 == 6 ? 0 : columns;
        for (int c = 0; c < length; ++c)
            test::put_text(s, r, c, std::string(1, char('A' + (r + c) % 26)),
                           std::uint8_t(0x07 + 0x10 * (r % 8)));
    }
    return s;
}

std::string glyph_text(const Screen& s, int row) {
    std::string text;
    for (const char code : test::row_text(s, row))
        append_utf8(text, cp437_glyph(std::uint8_t(code)));
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Every row on a line of its own at the screen's width and in wider terminals, also while the
// terminal scrolls.
TEST(AnsiInATerminal, EveryRowOnItsOwnLineAtAnyWidth) {
    if (!test::have_tmux()) GTEST_SKIP() << "tmux is not installed";
    struct Case {
        int columns;
        bool utf8;
        int terminal_columns;
    };
    const Case cases[] = {{80, true, 80}, {80, true, 100}, {80, false, 80}, {80, false, 100},
                          {40, true, 40}, {40, true, 80},  {40, false, 40}, {40, false, 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + " columns, " + (c.utf8 ? "UTF-8" : "cp437") +
                     ", terminal " + std::to_string(c.terminal_columns) + " wide");
        test::TempDirectory dir;
        const Screen screen = lettered_screen(c.columns);
        std::ofstream("screen.ans", std::ios::binary)
            << encode_ansi(screen, {c.utf8, false, "", {}}).bytes;
        const auto lines = test::tmux_shows("seq 20; cat screen.ans", c.terminal_columns, 20);
        if (lines.size() < 20u + screen_rows) {
            ADD_FAILURE() << lines.size() << " lines";
            continue;
        }
        EXPECT_EQ(lines[19], "20");
        for (int r = 0; r < screen_rows; ++r)
            EXPECT_EQ(lines[20 + r], glyph_text(screen, r)) << "row " << r;
    }
}

} // namespace
} // namespace gbw
