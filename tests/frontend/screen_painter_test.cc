// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "formats/cp437.hh"
#include "formats/utf8.hh"
#include "formats/visible_text.hh"
#include "support/painted_screen.hh"
#include "support/temp_directory.hh"
#include "support/tmux_pane.hh"

namespace gbw {
namespace {

using test::PaintedScreen;

// Writes straight into page memory, two bytes to a cell: the character, then its attribute. At 80
// columns, row 5, column 10 is offset 2 * (5 * 80 + 10) = 820. Without an attribute the cell keeps
// the one it has. Text running past the last column goes on in the next row.
void type(Machine& machine, int row, int column, std::string_view text, int attribute = -1) {
    // The width is that of the current mode, so a case that changes the mode must do so before it
    // types.
    const int columns = machine.active_adapter().columns();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int offset = 2 * (row * columns + column + static_cast<int>(i));
        machine.write_page(offset, static_cast<std::uint8_t>(text[i]));
        if (attribute >= 0) machine.write_page(offset + 1, static_cast<std::uint8_t>(attribute));
    }
}

// What tmux shows after the bytes, with their colours (capture-pane -e) or without: the rows
// the painter was told of, the pane having one more for the shell's line after them.
std::vector<std::string> tmux_renders(const std::string& bytes, bool colours) {
    test::TempDirectory dir;
    const auto file = dir.path() / "painted";
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // cat reads it.
    std::ofstream(file, std::ios::binary) << bytes;
    // The colours are reset and the cursor sent to row 30, so that the shell's line neither takes
    // on the paint's colours nor overwrites the rows above it.
    auto rows = test::tmux_shows("cat '" + file.string() + "'; printf '\\033[0m\\033[30;1H'",
                                 PaintedScreen::columns, PaintedScreen::lines + 1, colours);
    // A clear screen pushes what was shown into tmux's history.
    if (rows.size() > PaintedScreen::lines)
        rows.erase(rows.begin(), rows.end() - PaintedScreen::lines);
    return rows;
}

// The page's glyphs, row by row, as the terminal shows them without trailing blanks.
std::vector<std::string> page_text(const Machine& machine) {
    const Adapter& adapter = machine.active_adapter();
    const int columns = adapter.columns();
    std::vector<std::string> rows;
    for (int r = 0; r < screen_rows; ++r) {
        std::string row;
        for (int c = 0; c < columns; ++c) {
            const std::uint8_t attribute = adapter.memory()[2 * (r * columns + c) + 1];
            // A hidden cell counts as blanks, whatever character the page holds there.
            const CellGlyphs glyphs =
                cell_look(adapter.kind(), attribute).hidden
                    ? CellGlyphs{U' ', U' '}
                    : cp437_cell_glyphs(adapter.memory()[2 * (r * columns + c)], columns == 40);
            append_utf8(row, glyphs.first);
            // At 40 columns a cell covers two terminal columns, so both halves of its glyph are
            // needed to make up an 80-column row.
            if (columns == 40) append_utf8(row, glyphs.second);
        }
        // In a blank row nothing is found, and npos + 1 wraps round to 0, which gives an empty
        // string.
        rows.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
    }
    return rows;
}

// One case of the table below. The screen under test paints after each step; the fresh one takes
// both steps and then paints once.
struct Change {
    const char* name;
    std::function<void(Machine&)> before; // painted first
    std::function<void(Machine&)> after;  // then painted again on top
};

// The bytes of a paint after another must leave the terminal as a paint from nothing does:
// tmux shows both, with their colours.
TEST(Painter, PaintingTheChangesShowsWhatAFreshPaintShows) {
    if (!test::have_tmux()) GTEST_SKIP() << "tmux is not installed";
    const auto nothing = [](Machine&) {};
    const std::vector<Change> changes = {
        {"typed text in several colours", [](Machine& m) { type(m, 0, 0, "Hello"); },
         [](Machine& m) {
             type(m, 0, 5, " world", 0x1E);
             type(m, 3, 10, "\xB0\xB1\xB2\xDB", 0x4F);
             // Overwrites the second of the four block cells just typed, so that one coloured run
             // is split by a cell in other colours.
             type(m, 3, 11, "x", 0x07);
             type(m, 24, 0, "bottom row", 0x70);
         }},
        {"the last column, then the next row's first cell", nothing,
         [](Machine& m) {
             // These two cells are neighbours in memory, at offsets 958 and 960, but lie on
             // different rows of the terminal.
             type(m, 5, 79, "E", 0x2A);
             type(m, 6, 0, "S", 0x2A);
             type(m, 24, 79, "Z", 0x0C);
         }},
        {"blinking, bright and dark cells, the cursor hidden",
         [](Machine& m) { type(m, 1, 1, "abcdef", 0x8E); },
         [](Machine& m) {
             // Row 1 ends up as "acdEFf": only the outer two letters keep the blinking attribute,
             // and the four between them change in two different looks.
             type(m, 1, 2, "cd", 0x07);
             type(m, 1, 4, "EF", 0x0F);
             type(m, 10, 30, "dark", 0x08);
             m.set_cursor_visible(false);
         }},
        {"a cleared page after a full one",
         [](Machine& m) {
             // Neighbouring rows differ in letter and attribute, so a row left behind by the next
             // paint would show: row 9, for one, is all J in 0x11.
             for (int r = 0; r < screen_rows; ++r)
                 type(m, r, 0, std::string(80, static_cast<char>('A' + r % 26)), 0x10 + r % 8);
         },
         [](Machine& m) { m.set_video_mode(video_mode::colour_80_columns); }},
        {"80 columns, then 40", [](Machine& m) { type(m, 2, 70, "far right", 0x1F); },
         [](Machine& m) {
             m.set_video_mode(video_mode::colour_40_columns);
             type(m, 2, 0, "\xC9\xCD\xBB wide", 0x1F);
             // Column 39 is the last at this width and covers the terminal's columns 78 and 79.
             type(m, 24, 39, "\xDB", 0x0E);
         }},
        {"the monochrome display's underline, reverse and invisible cells",
         [](Machine& m) {
             m.set_equipment_byte(0x30);
             m.set_video_mode(video_mode::monochrome_text);
             type(m, 0, 0, "plain");
         },
         [](Machine& m) {
             type(m, 0, 0, "under", 0x01);
             type(m, 1, 0, "reverse", 0x70);
             type(m, 2, 0, "hidden", 0x00);
             type(m, 3, 0, "bright", 0x0F);
         }},
        {"a highlight, then another over other rows",
         [](Machine& m) {
             type(m, 2, 3, "marked text", 0x1E);
             // Rows 2 to 4, columns 3 to 8. The next highlight shares only rows 3 and 4, columns 6
             // to 8, with it, so cells must lose the mark, gain it and keep it in one paint.
             m.set_highlight(Highlight{2, 4, 3, 8, 23, 8});
         },
         [](Machine& m) {
             m.set_highlight(Highlight{3, 6, 6, 12, 23, 12});
         }},
        {"a highlight taken away while a cell under it changes",
         [](Machine& m) {
             type(m, 5, 0, "abc", 0x4F);
             m.set_highlight(Highlight{5, 5, 0, 2, 23, 2});
         },
         [](Machine& m) {
             // Only the character changes; the cell keeps 0x4F. It differs in content and in mark
             // at once, its neighbours in mark alone.
             type(m, 5, 1, "X");
             m.set_highlight(std::nullopt);
         }},
        {"a highlight over hidden and light grey cells, down to rows 24 and 25", nothing,
         [](Machine& m) {
             type(m, 22, 76, "\xDB\xDB\xDB\xDB", 0x00);
             // Foreground and background are the same grey, so swapping them would leave the mark
             // unseen.
             type(m, 23, 76, "ab", 0x77);
             m.set_highlight(Highlight{22, 24, 76, 79, 23, 78});
         }},
    };
    for (const Change& change : changes) {
        PaintedScreen screen;
        ASSERT_TRUE(screen.started());
        change.before(screen.machine());
        std::string bytes = screen.show();
        change.after(screen.machine());
        bytes += screen.show();

        // A second machine goes through both steps before its only paint, so its bytes build the
        // final page from nothing.
        PaintedScreen fresh;
        change.before(fresh.machine());
        change.after(fresh.machine());
        const std::string fresh_bytes = fresh.show();

        const auto shown = tmux_renders(bytes, false);
        ASSERT_GE(shown.size(), static_cast<std::size_t>(screen_rows)) << change.name;
        // Comparing with the page itself catches a mistake that both ways of painting would share.
        const auto expected = page_text(screen.machine());
        for (int r = 0; r < screen_rows; ++r)
            EXPECT_EQ(shown[r], expected[r]) << change.name << ", row " << r;
        EXPECT_EQ(tmux_renders(bytes, true), tmux_renders(fresh_bytes, true)) << change.name;
    }
}

// A screen of many pens is drawn pen by pen in one paint, and shows what drawing it a few cells
// at a time, in their order, shows.
TEST(Painter, ManyPensAreDrawnPenByPenAndShowTheSame) {
    if (!test::have_tmux()) GTEST_SKIP() << "tmux is not installed";
    for (const char* term : {"tmux-256color", "xterm", "linux"}) {
        for (const int mode : {video_mode::colour_80_columns, video_mode::colour_40_columns}) {
            const std::string name = std::string(term) + ", mode " + std::to_string(mode);
            PaintedScreen at_once(term), in_steps(term);
            ASSERT_TRUE(at_once.started()) << name;
            at_once.machine().set_video_mode(mode);
            in_steps.machine().set_video_mode(mode);
            const std::string blank = at_once.show();
            std::string stepped = in_steps.show();
            std::mt19937 random(7);
            const int bytes = 2 * screen_rows * at_once.machine().active_adapter().columns();
            for (int offset = 0; offset < bytes; ++offset) {
                const auto value = static_cast<std::uint8_t>(random());
                at_once.machine().write_page(offset, value);
                in_steps.machine().write_page(offset, value);
                if (offset % 32 == 31) stepped += in_steps.show();
            }
            stepped += in_steps.show();
            // A highlight too, whose cells are drawn in pens of their own.
            at_once.machine().set_highlight(Highlight{3, 5, 10, 20, 3, 10});
            in_steps.machine().set_highlight(Highlight{3, 5, 10, 20, 3, 10});
            stepped += in_steps.show();
            const std::string painted = at_once.show();
            std::size_t pen_changes = 0;
            for (std::size_t at = painted.find("\x1b["); at != std::string::npos;
                 at = painted.find("\x1b[", at + 1)) {
                const std::size_t end = painted.find_first_not_of("0123456789;", at + 2);
                if (end != std::string::npos && painted[end] == 'm') ++pen_changes;
            }
            EXPECT_LT(pen_changes, static_cast<std::size_t>(bytes / 2 / 2)) << name;
            const auto shown = tmux_renders(blank + painted, false);
            ASSERT_GE(shown.size(), static_cast<std::size_t>(screen_rows)) << name;
            const auto expected = page_text(at_once.machine());
            for (int r = 0; r < screen_rows; ++r)
                EXPECT_EQ(shown[r], expected[r]) << name << ", row " << r;
            EXPECT_EQ(tmux_renders(blank + painted, true), tmux_renders(stepped, true)) << name;
        }
    }
}

// Drawn pen by pen, the bottom-right cell of a terminal of the display's size may come before
// the cell left of it, which it pushes into place: nothing scrolls, every cell ends right.
TEST(Painter, PenByPenOnATerminalThatWrapsAtOnceScrollsNothing) {
    if (!test::have_tmux()) GTEST_SKIP() << "tmux is not installed";
    PaintedScreen screen("ansi");
    ASSERT_TRUE(screen.started());
    Machine& m = screen.machine();
    m.set_cursor_visible(false);
    std::string bytes;
    screen.painter().paint(m, m.take_page_changes(), screen_rows, 80, bytes);
    std::mt19937 random(11);
    for (int offset = 0; offset < 2 * screen_rows * 80; ++offset)
        m.write_page(offset, static_cast<std::uint8_t>(random()));
    // The last two cells in pens whose order puts the right one first.
    type(m, 24, 78, "L", 0x0F);
    type(m, 24, 79, "R", 0x70);
    screen.painter().paint(m, m.take_page_changes(), screen_rows, 80, bytes);
    test::TempDirectory dir;
    const auto file = dir.path() / "painted";
    std::ofstream(file, std::ios::binary) << bytes;
    const auto rows = test::tmux_shows("cat '" + file.string() + "'; printf '\\033[0m\\033[26;1H'",
                                       80, screen_rows + 1);
    ASSERT_GE(rows.size(), static_cast<std::size_t>(screen_rows));
    const auto expected = page_text(m);
    for (int r = 0; r < screen_rows; ++r)
        EXPECT_EQ(rows[r], expected[r]) << "row " << r;
}

// The marked cells, and only those, look different: in reverse video, and also where reverse
// video of their own colours would show nothing.
TEST(Painter, AHighlightChangesTheLookOfItsCellsOnly) {
    if (!test::have_tmux()) GTEST_SKIP() << "tmux is not installed";
    // Three looks under one mark: grey on black, which reverse video changes, and black on black
    // and grey on grey, which it does not.
    const auto design = [](Machine& m) {
        type(m, 3, 10, "plain", 0x07);
        type(m, 4, 10, "black", 0x00);
        type(m, 5, 10, "grey ", 0x77);
    };
    PaintedScreen plain;
    ASSERT_TRUE(plain.started());
    design(plain.machine());
    const auto unmarked = tmux_renders(plain.show(), true);
    PaintedScreen marked;
    design(marked.machine());
    marked.machine().set_highlight(Highlight{3, 5, 10, 14, 23, 14});
    const auto shown = tmux_renders(marked.show(), true);
    ASSERT_EQ(shown.size(), unmarked.size());
    // Looks for the first marked row by its text. If it is not there, the assertion after the loop
    // fails before a row out of range is read.
    std::size_t first = 0;
    while (first < unmarked.size() && unmarked[first].find("plain") == std::string::npos)
        ++first;
    ASSERT_LT(first + 2, shown.size());
    for (std::size_t r = 0; r < shown.size(); ++r)
        if (r >= first && r <= first + 2)
            EXPECT_NE(shown[r], unmarked[r]) << "row " << r;
        else
            EXPECT_EQ(shown[r], unmarked[r]) << "row " << r;
    // The reverse code stands right before the word, with no colour code between them.
    EXPECT_NE(shown[first].find("\x1b[7mplain"), std::string::npos) << shown[first];
    // Nothing of a highlight is drawn once it is gone.
    marked.machine().set_highlight(std::nullopt);
    PaintedScreen again;
    design(again.machine());
    marked.show();
    EXPECT_EQ(tmux_renders(again.show(), true), unmarked);
}

TEST(Painter, ATypedCharacterCostsItsOwnBytes) {
    PaintedScreen screen;
    ASSERT_TRUE(screen.started());
    Machine& m = screen.machine();
    m.set_cursor_position(5, 10);
    screen.show();
    EXPECT_EQ(screen.show(), "") << "nothing changed";

    // The cursor stands where the character goes, and moves on with it.
    type(m, 5, 10, "x");
    m.set_cursor_position(5, 11);
    EXPECT_EQ(screen.show(), "x");
    type(m, 5, 11, "\xB0");
    m.set_cursor_position(5, 12);
    EXPECT_EQ(screen.show(), "\u2591");

    // Only the cursor moves.
    m.set_cursor_position(5, 11);
    EXPECT_EQ(screen.show(), "\b");
    m.set_cursor_position(5, 12);
    EXPECT_EQ(screen.show(), "\x1b[C");
    m.set_cursor_position(5, 0);
    EXPECT_EQ(screen.show(), "\r");
    m.set_cursor_position(20, 40);
    EXPECT_EQ(screen.show(), "\x1b[21;41H");

    // A new colour costs its colour, not a reset, both colours in one sequence.
    type(m, 20, 40, "y", 0x1E);
    m.set_cursor_position(20, 41);
    EXPECT_EQ(screen.show(), "\x1b[38;5;227;48;5;19my");
}

TEST(Painter, AttributesJoinIntoTheSgrBeforeThem) {
    const struct {
        const char* out;
        const char* code;
        const char* joined;
    } cases[] = {
        {"x\x1b[38;5;227m", "\x1b[48;5;19m", "x\x1b[38;5;227;48;5;19m"},
        {"\x1b(B\x1b[m", "\x1b[31m", "\x1b(B\x1b[0;31m"},
        {"\x1b[1m", "\x1b[m", "\x1b[1;0m"},
        // Not an SGR before it, or not one to add.
        {"", "\x1b[31m", "\x1b[31m"},
        {"[5m", "\x1b[31m", "[5m\x1b[31m"},
        {"\x1b[2;5H", "\x1b[31m", "\x1b[2;5H\x1b[31m"},
        {"\x1b[31m", "\x1b[?5h", "\x1b[31m\x1b[?5h"},
        {"\x1b[31m", "\x1b(B\x1b[m", "\x1b[31m\x1b(B\x1b[m"},
        {"\x1b[31m", "\x1b[1m\x1b[5m", "\x1b[31m\x1b[1m\x1b[5m"},
        // No more parameters in one sequence than any terminal takes.
        {"\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14m", "\x1b[38;5;1m",
         "\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14m\x1b[38;5;1m"},
    };
    for (const auto& c : cases) {
        std::string out = c.out;
        TerminalCodes::append_attribute(out, c.code);
        EXPECT_EQ(out, c.joined) << visible_text(c.out) << " + " << visible_text(c.code);
    }
}

// The joined sequences show what each code written on its own shows: tmux judges a screen of
// random cells painted for terminals of 256, 16 and 8 colours against one written cell by
// cell from a reset, each attribute in a sequence of its own.
TEST(Painter, AJoinedPenLooksAsItsCodesOneByOne) {
    if (!test::have_tmux()) GTEST_SKIP() << "tmux is not installed";
    // Terminals that erase in the background colour, so that the reference's clear is the
    // painter's.
    for (const char* term : {"xterm-256color", "xterm-16color", "xterm"}) {
        SCOPED_TRACE(term);
        PaintedScreen screen(term);
        ASSERT_TRUE(screen.started());
        std::mt19937 random(7);
        for (int offset = 0; offset < 2 * screen_rows * 80; offset += 2) {
            screen.machine().write_page(offset, static_cast<std::uint8_t>('!' + random() % 90));
            screen.machine().write_page(offset + 1, static_cast<std::uint8_t>(random()));
        }
        const std::string painted = screen.show();
        const TerminalCodes& codes = screen.codes();
        // Cleared as the painter clears, in the blank cell's colours.
        const Pen blank = codes.pen_of(cell_look(DisplayKind::colour, 0x07));
        std::string one_by_one = codes.no_attributes;
        if (blank.foreground >= 0)
            one_by_one += codes.foreground[blank.foreground] + codes.background[blank.background];
        one_by_one += codes.clear_screen;
        for (int r = 0; r < screen_rows; ++r)
            for (int c = 0; c < 80; ++c) {
                const int offset = 2 * (r * 80 + c);
                const CellLook look =
                    cell_look(DisplayKind::colour, screen.machine().read_page(offset + 1));
                const Pen pen = codes.pen_of(look);
                one_by_one += codes.no_attributes;
                if (pen.foreground >= 0) one_by_one += codes.foreground[pen.foreground];
                if (pen.background >= 0) one_by_one += codes.background[pen.background];
                if (pen.bold) one_by_one += codes.bold;
                if (pen.blink) one_by_one += codes.blink;
                codes.append_move(one_by_one, r, c);
                one_by_one +=
                    look.hidden ? ' ' : static_cast<char>(screen.machine().read_page(offset));
            }
        EXPECT_LT(painted.size(), one_by_one.size());
        const auto shown = tmux_renders(painted, true);
        const auto expected = tmux_renders(one_by_one, true);
        ASSERT_EQ(shown.size(), expected.size());
        for (std::size_t r = 0; r < shown.size(); ++r)
            ASSERT_EQ(shown[r], expected[r]) << "row " << r;
    }
}

TEST(Painter, TheLastCellOfATerminalThatWrapsAtOnceIsWrittenWithWrappingOff) {
    PaintedScreen screen("xterm-256color");
    ASSERT_TRUE(screen.started());
    TerminalCodes& codes = screen.codes();
    ASSERT_FALSE(codes.wrap_off.empty());
    // Set before the first paint, so that the painter takes this for a terminal that wraps as soon
    // as its last column is written.
    codes.wrap_waits_for_next = false;
    codes.erases_with_background = true;
    // With the cursor hidden, no cursor code is mixed into the bytes compared below.
    screen.machine().set_cursor_visible(false);
    std::string out;
    // The size given is exactly that of the page, which makes its last cell the terminal's last
    // one too. This first paint only brings the painter up to date; its bytes are dropped.
    screen.painter().paint(screen.machine(), screen.machine().take_page_changes(), screen_rows, 80,
                           out);
    type(screen.machine(), 24, 78, "YZ");
    out.clear();
    screen.painter().paint(screen.machine(), screen.machine().take_page_changes(), screen_rows, 80,
                           out);
    // Only Z, in the corner, is written with wrapping off. Wrapping there would scroll the screen.
    EXPECT_EQ(out, "\x1b[25;79HY" + codes.wrap_off + "Z" + codes.wrap_on);
}

// The Linux console shows underlined coloured text in its underline colour instead (ncv).
TEST(Painter, AnUnderlineIsLeftOutWhereTheTerminalCannotShowItInColour) {
    const struct {
        const char* term;
        bool underlined;
    } terminals[] = {{"linux", false}, {"ansi", false}, {"xterm-256color", true}};
    for (const auto& terminal : terminals) {
        PaintedScreen screen(terminal.term);
        ASSERT_TRUE(screen.started()) << terminal.term;
        // The rule is about coloured text, so a terminal without colours would prove nothing.
        ASSERT_NE(screen.codes().depth, ColourDepth::none) << terminal.term;
        Machine& m = screen.machine();
        m.set_equipment_byte(0x30);
        m.set_video_mode(video_mode::monochrome_text);
        type(m, 0, 0, "under", 0x01);
        type(m, 1, 0, "bright", 0x09);
        const std::string bytes = screen.show();
        // Both sides are bools: the underline code must be there exactly when the table says so.
        EXPECT_EQ(bytes.find("\x1b[4m") != std::string::npos, terminal.underlined) << terminal.term;
        EXPECT_NE(bytes.find("under"), std::string::npos) << terminal.term;
    }
}

// Without a way to turn wrapping off, the cell is put in place by inserting its left neighbour.
TEST(Painter, TheLastCellOfATerminalThatWrapsAtOnceIsShownByInserting) {
    if (!test::have_tmux()) GTEST_SKIP() << "tmux is not installed";
    PaintedScreen screen("ansi");
    ASSERT_TRUE(screen.started());
    // These two conditions lead to inserting; if the terminal's description met either
    // differently, the test would no longer exercise it.
    ASSERT_TRUE(screen.codes().wrap_off.empty());
    ASSERT_FALSE(screen.codes().wrap_waits_for_next);
    Machine& m = screen.machine();
    m.set_cursor_visible(false);
    std::string bytes;
    screen.painter().paint(m, m.take_page_changes(), screen_rows, 80, bytes);
    type(m, 24, 77, "XYZ", 0x1E);
    screen.painter().paint(m, m.take_page_changes(), screen_rows, 80, bytes);
    // Only the corner changes, yet its left neighbour Y takes part in the inserting and must come
    // out whole.
    type(m, 24, 79, "!", 0x4F);
    screen.painter().paint(m, m.take_page_changes(), screen_rows, 80, bytes);
    test::TempDirectory dir;
    const auto file = dir.path() / "painted";
    std::ofstream(file, std::ios::binary) << bytes;
    // One line more than the painter was told of, so that tmux does not scroll on the shell.
    const auto rows = test::tmux_shows("cat '" + file.string() + "'; printf '\\033[0m\\033[26;1H'",
                                       80, screen_rows + 1);
    ASSERT_GE(rows.size(), static_cast<std::size_t>(screen_rows));
    EXPECT_EQ(rows[0], "") << "nothing scrolled";
    // The blanks and the three letters fill all 80 columns. Had the corner scrolled the screen,
    // this text would stand in row 23.
    EXPECT_EQ(rows[24], std::string(77, ' ') + "XY!");
}

TEST(Painter, TheNoticeAndAResizeAreFollowedByTheWholeDesign) {
    if (!test::have_tmux()) GTEST_SKIP() << "tmux is not installed";
    PaintedScreen screen;
    ASSERT_TRUE(screen.started());
    type(screen.machine(), 0, 0, "design", 0x1E);
    type(screen.machine(), 12, 40, "middle");
    std::string bytes = screen.show();
    std::string notice;
    // Laid out for 60 columns but shown in a wider pane, so the break after 60 characters must
    // come from the painter and not from the terminal.
    screen.painter().paint_notice(20, 60, notice);
    const auto shown_notice = tmux_renders(bytes + notice, false);
    ASSERT_GE(shown_notice.size(), 2u);
    // 60 columns to a row.
    EXPECT_EQ(shown_notice[0], "GLYPHBOARDWRIGHT needs a terminal of at least 80 x 25 charac");
    EXPECT_EQ(shown_notice[1], "ters. Please enlarge it.");
    // The page has not changed since the last paint, but the notice has replaced it on the
    // terminal, so all of it must be written again.
    bytes += notice + screen.show();
    const auto shown = tmux_renders(bytes, false);
    ASSERT_GE(shown.size(), 13u);
    EXPECT_EQ(shown[0], "design");
    EXPECT_EQ(shown[1], "");
    EXPECT_EQ(shown[12], std::string(40, ' ') + "middle");

    // The painter must no longer count on what it wrote before; without this, an unchanged page
    // would give no bytes.
    screen.painter().invalidate();
    const std::string again = screen.show();
    EXPECT_NE(again.find("design"), std::string::npos) << "all is written after a resize";
}

StatusLine status_of(std::string_view text, int sample_column, std::uint8_t attribute) {
    StatusLine line;
    line.glyphs.fill(U' ');
    for (std::size_t i = 0; i < text.size(); ++i)
        line.glyphs[i] = static_cast<unsigned char>(text[i]);
    line.sample_column = sample_column;
    line.sample_attribute = attribute;
    return line;
}

// Under the design in the terminal's own colours but for its sample cell, never right of the
// design, nothing of it where the terminal has no row for it, and only its changed cells drawn.
TEST(Painter, TheStatusLineGoesUnderTheDesign) {
    if (!test::have_tmux()) GTEST_SKIP() << "tmux is not installed";
    PaintedScreen screen;
    ASSERT_TRUE(screen.started());
    type(screen.machine(), 24, 0, "last row", 0x1E);
    std::string bytes = screen.show();
    const StatusLine line = status_of("R1 C9    A 14/1", 9, 0x1E);
    std::string out;
    screen.painter().paint_status(line, PaintedScreen::lines, PaintedScreen::columns, out);
    bytes += out;
    const auto plain = tmux_renders(bytes, false);
    ASSERT_GT(plain.size(), static_cast<std::size_t>(screen_rows));
    EXPECT_EQ(plain[screen_rows - 1], "last row");
    EXPECT_EQ(plain[screen_rows], "R1 C9    A 14/1");
    const auto coloured = tmux_renders(bytes, true);
    // The sample in yellow on blue; the rest has no colour of its own.
    const auto status_row = std::find_if(coloured.begin(), coloured.end(), [](const auto& row) {
        return row.find("R1 C9") != std::string::npos;
    });
    ASSERT_NE(status_row, coloured.end());
    // The sample in yellow on blue; the rest in the terminal's own colours, and nothing right
    // of the design but the cleared terminal.
    EXPECT_EQ(status_row->substr(0, status_row->find(" 14/1") + 5),
              "\x1b[39m\x1b[49mR1 C9    \x1b[38;5;227m\x1b[48;5;19mA\x1b[39m\x1b[49m 14/1");
    EXPECT_EQ(status_row->find_first_not_of(' ', status_row->find(" 14/1") + 5),
              status_row->find("\x1b[38;5;248m\x1b[48;5;16m"));

    out.clear();
    screen.painter().paint_status(line, PaintedScreen::lines, PaintedScreen::columns, out);
    EXPECT_EQ(out, "") << "nothing changed";
    // A typed character and the column it moves the cursor to, as the program shows them: the
    // character costs its own byte, its colours still in force after the status line's cells,
    // which are drawn between a cursor save and restore.
    const StatusLine moved = status_of("R1 C10   A 14/1", 9, 0x1E);
    const auto present = [](PaintedScreen& s, const StatusLine& status, std::string& into) {
        s.painter().paint(s.machine(), s.machine().take_page_changes(), PaintedScreen::lines,
                          PaintedScreen::columns, into);
        s.painter().paint_status(status, PaintedScreen::lines, PaintedScreen::columns, into);
        s.painter().place_cursor(s.machine(), into);
    };
    screen.machine().set_cursor_position(24, 8);
    present(screen, line, out);
    bytes += out;
    out.clear();
    type(screen.machine(), 24, 8, "!", 0x1E);
    screen.machine().set_cursor_position(24, 9);
    present(screen, moved, out);
    EXPECT_EQ(out, "!\x1b"
                   "7\x1b[m\x0f\x1b[26;5H10\x1b"
                   "8")
        << visible_text(out);
    bytes += out;
    PaintedScreen fresh;
    type(fresh.machine(), 24, 0, "last row!", 0x1E);
    fresh.machine().set_cursor_position(24, 9);
    std::string fresh_bytes;
    present(fresh, moved, fresh_bytes);
    EXPECT_EQ(tmux_renders(bytes, true), tmux_renders(fresh_bytes, true));

    // A terminal of 25 rows has no room for it: nothing is written, and the design's paint
    // is what it was.
    PaintedScreen small;
    type(small.machine(), 24, 0, "last row", 0x1E);
    std::string small_bytes;
    small.painter().paint(small.machine(), small.machine().take_page_changes(), screen_rows,
                          PaintedScreen::columns, small_bytes);
    const std::string design_only = small_bytes;
    small.painter().paint_status(line, screen_rows, PaintedScreen::columns, small_bytes);
    EXPECT_EQ(small_bytes, design_only);
}

// Where the terminal's cursor save is not one that keeps the pen (TERM=ansi has none), the
// design's colours and the cursor's place are written again after the status line's cells.
TEST(Painter, WithoutACursorSaveTheStatusLineLeavesTheDesignAsItWas) {
    if (!test::have_tmux()) GTEST_SKIP() << "tmux is not installed";
    const auto present = [](PaintedScreen& s, const StatusLine& status) {
        std::string into;
        s.painter().paint(s.machine(), s.machine().take_page_changes(), PaintedScreen::lines,
                          PaintedScreen::columns, into);
        s.painter().paint_status(status, PaintedScreen::lines, PaintedScreen::columns, into);
        s.painter().place_cursor(s.machine(), into);
        return into;
    };
    PaintedScreen screen("ansi");
    ASSERT_TRUE(screen.started());
    ASSERT_TRUE(screen.codes().save_cursor.empty());
    type(screen.machine(), 3, 0, "abc", 0x1E);
    screen.machine().set_cursor_position(3, 3);
    std::string bytes = present(screen, status_of("R4 C4", 9, 0x4F));
    for (const char* typed : {"d", "e"}) {
        type(screen.machine(), 3, typed[0] - 'a', typed, 0x1E);
        screen.machine().set_cursor_position(3, typed[0] - 'a' + 1);
        const std::string out =
            present(screen, status_of("R4 C" + std::to_string(typed[0] - 'a' + 2), 9, 0x4F));
        // Yellow on blue is brown, blue and bold at 8 colours, in one sequence.
        EXPECT_EQ(out.rfind("\x1b[33;44;1m" + std::string(typed), 0), 0u) << visible_text(out);
        bytes += out;
    }
    PaintedScreen fresh("ansi");
    type(fresh.machine(), 3, 0, "abcde", 0x1E);
    fresh.machine().set_cursor_position(3, 5);
    const std::string fresh_bytes = present(fresh, status_of("R4 C6", 9, 0x4F));
    EXPECT_EQ(tmux_renders(bytes, true), tmux_renders(fresh_bytes, true));
    // The cursor is back on the design, after the last character typed.
    EXPECT_EQ(bytes.substr(bytes.rfind("\x1b[")), "\x1b[4;6H") << visible_text(bytes);
}

} // namespace
} // namespace gbw
