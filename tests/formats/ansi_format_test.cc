// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "formats/ansi_format.hh"
#include "formats/sauce.hh"
#include "sample_screens.hh"

namespace gbw {
namespace {

Screen with_trailing_blanks() {
    Screen s = test::every_byte_screen(80);
    for (int r = 2; r < 25; r += 3) // rows whose end is blank, and a blank row
        for (int c = r == 5 ? 0 : 50; c < 80; ++c) {
            s.row(r)[2 * c] = 0x20;
            s.row(r)[2 * c + 1] = 0x07;
        }
    return s;
}

TEST(Ansi, RoundTripOfEveryAttributeAndEveryCharacterItCarries) {
    for (const Screen& original :
         {test::every_byte_screen(80), test::every_byte_screen(40), with_trailing_blanks()}) {
        Screen expected = original;
        int unsafe = 0;
        auto cells = expected.cells();
        for (std::size_t i = 0; i < cells.size(); i += 2) {
            if (art_viewer_code(cells[i]) != cells[i] && cells[i] != 0x00) ++unsafe;
            cells[i] = art_viewer_code(cells[i]);
        }
        const AnsiText text = encode_ansi(original);
        EXPECT_EQ(text.replaced, unsafe);
        const auto back = import_ansi(test::bytes_of(text.bytes));
        ASSERT_TRUE(back.ok);
        EXPECT_EQ(back.screen, expected) << original.columns << " columns";
        EXPECT_EQ(back.counts.codes_ignored + back.counts.cells_outside, 0);
    }
}

// A viewer of the file's width wraps a full row at once; a wider terminal does not wrap it.
TEST(Ansi, FortyColumnRowsShowAlikeInAnEightyColumnTerminal) {
    Screen original = test::every_byte_screen(40);
    for (std::size_t i = 0; i < original.cells().size(); i += 2)
        original.cells()[i] = art_viewer_code(original.cells()[i]);
    for (const int r : {3, 4, 9})
        for (int c = r == 9 ? 20 : 0; c < 40; ++c) {
            original.row(r)[2 * c] = blank_character;
            original.row(r)[2 * c + 1] = blank_attribute;
        }
    std::string bytes = encode_ansi(original).bytes;
    bytes.resize(bytes.find('\x1A')); // without the record, which gives the width
    const auto wide = import_ansi(test::bytes_of(bytes), {80, DisplayKind::colour});
    ASSERT_TRUE(wide.ok);
    EXPECT_EQ(wide.counts.codes_ignored + wide.counts.cells_outside, 0);
    for (int r = 0; r < screen_rows; ++r) {
        EXPECT_EQ(test::row_text(wide.screen, r).substr(0, 40), test::row_text(original, r))
            << "row " << r;
        EXPECT_EQ(test::row_text(wide.screen, r).substr(40), std::string(40, ' ')) << "row " << r;
    }
}

// What the Linux console and xterm act on: NUL and DEL, which they never draw, ENQ (xterm
// answers it), BEL, BS, HT, LF, VT, FF, CR, SO and SI, CAN and SUB, which also end a
// sequence, and ESC.
bool terminal_acts_on(std::uint8_t code) {
    constexpr std::uint8_t controls[] = {0x00, 0x05, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C,
                                         0x0D, 0x0E, 0x0F, 0x18, 0x1A, 0x1B, 0x7F};
    return std::find(std::begin(controls), std::end(controls), code) != std::end(controls);
}

// What an art viewer acts on: tab, line feed, carriage return, the end of the file and ESC.
bool viewer_acts_on(std::uint8_t code) {
    return code == 0x09 || code == 0x0A || code == 0x0D || code == 0x1A || code == 0x1B;
}

TEST(Ansi, LookAlikesOnlyWhereTheReaderWouldActOn) {
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        const auto c = static_cast<std::uint8_t>(code);
        EXPECT_EQ(terminal_safe_code(c) != c, terminal_acts_on(c));
        EXPECT_EQ(art_viewer_code(c) != c, viewer_acts_on(c) || c == 0x00);
        for (const std::uint8_t glyph : {terminal_safe_code(c), art_viewer_code(c)})
            EXPECT_TRUE(glyph == c || (!terminal_acts_on(glyph) && glyph >= 0x20)) << +glyph;
    }
    // In the file only the sequences and the line ends are what a viewer acts on, and 00h is
    // the one code replaced without being counted.
    const AnsiText text = encode_ansi(test::every_byte_screen(80));
    EXPECT_EQ(text.replaced, 5 * 8); // each of the five is in 8 of the 2000 cells
    const std::string& bytes = text.bytes;
    for (std::size_t at = 0; bytes[at] != '\x1A'; ++at) {
        if (bytes.compare(at, 2, "\r\n") == 0) {
            ++at;
        } else if (bytes[at] == '\x1B') {
            ASSERT_EQ(bytes[++at], '[') << at;
            while (bytes[at + 1] >= 0x20 && bytes[at + 1] <= 0x3F)
                ++at;
            ASSERT_TRUE(bytes[++at] >= 0x40 && bytes[at] <= 0x7E) << at;
        } else {
            EXPECT_FALSE(viewer_acts_on(std::uint8_t(bytes[at])) || bytes[at] == 0) << at;
        }
    }
}

TEST(Ansi, Utf8RoundTripAndNoRecord) {
    for (const bool ice : {false, true}) {
        const Screen original = test::every_byte_screen(80);
        const AnsiText text = encode_ansi(original, {true, ice, "", {}});
        EXPECT_EQ(text.replaced, 0);
        EXPECT_EQ(text.bytes.find("SAUCE00"), std::string::npos);
        EXPECT_EQ(text.bytes.find('\x1A'), std::string::npos);
        EXPECT_EQ(ice, text.bytes.find("\x1B[10") != std::string::npos);
        Screen expected = original;
        auto cells = expected.cells();
        for (std::size_t i = 0; i < cells.size(); i += 2)
            if (cells[i] == 0x00 || cells[i] == 0xFF) cells[i] = 0x20; // the same blank glyph
        const auto back = import_ansi(test::bytes_of(text.bytes));
        EXPECT_EQ(back.screen, expected) << "ice " << ice;
        EXPECT_EQ(back.counts.characters_replaced, 0);
    }
}

TEST(Ansi, RowEndsAndColourChanges) {
    Screen s = Screen::blank(80, DisplayKind::colour);
    test::put_text(s, 0, 0, "ab", 0x1E);
    test::put_text(s, 0, 2, "c", 0x9E);
    test::put_text(s, 0, 3, "d", 0x1E);
    test::put_text(s, 1, 0, std::string(80, 'x'), 0x07);
    const std::string bytes = encode_ansi(s).bytes;
    const std::string expected_start = "\x1B[0m"
                                       "\x1B[1;33;44mab"
                                       "\x1B[5mc"
                                       "\x1B[0;1;33;44md"
                                       "\x1B[0m\r\n"
                                       // A viewer has wrapped after a full row, a terminal
                                       // has not: back to where the row began, then on.
                                       "\x1B[s" +
                                       std::string(80, 'x') + "\x1B[u\r\n\r\n";
    EXPECT_EQ(bytes.substr(0, expected_start.size()), expected_start);
    // The last row is written in full so that viewers keep 25 rows, then the record.
    const std::string record_start = "\x1B[s" + std::string(80, ' ') + "\x1B[u\r\n\x1A" + "SAUCE00";
    EXPECT_EQ(bytes.substr(bytes.size() - 128 - 1 - 88, record_start.size()), record_start);
}

TEST(Ansi, RecordSaysCharacterDataOfTheScreensSize) {
    const std::string bytes =
        encode_ansi(Screen::blank(40, DisplayKind::colour), {false, true, "", {}}).bytes;
    const auto found = find_sauce(test::bytes_of(bytes));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->sauce.data_type, 1);
    EXPECT_EQ(found->sauce.file_type, 1);
    EXPECT_EQ(found->sauce.tinfo1, 40);
    EXPECT_EQ(found->sauce.tinfo2, 25);
    EXPECT_EQ(found->sauce.flags, sauce_ice_colours);
    EXPECT_EQ(found->sauce.font, "IBM VGA");
    EXPECT_EQ(found->sauce.file_size, found->start - 1);
}

struct Case {
    const char* input;
    int row, column; // a cell to look at
    char character;  // what it holds
    std::uint8_t attribute;
};

TEST(AnsiImport, CursorTextAndColours) {
    const Case cases[] = {
        {"AB\r\nCD", 1, 1, 'D', 0x07},
        {"AB\nCD", 1, 0, 'C', 0x07}, // a line feed alone starts the next line too
        {"\x1B[3;5HX", 2, 4, 'X', 0x07},
        {"\x1B[HX", 0, 0, 'X', 0x07},
        {"\x1B[2;2H\x1B[AX", 0, 1, 'X', 0x07},
        {"\x1B[BX", 1, 0, 'X', 0x07},
        {"\x1B[5CX", 0, 5, 'X', 0x07},
        {"ABC\x1B[2DX", 0, 1, 'X', 0x07},
        {"\x1B[99CX", 0, 79, 'X', 0x07}, // kept on the row
        {"\x1B[40BX", 24, 0, 'X', 0x07}, // cursor movements stop at the edges
        {"\x1B[30;5HX", 24, 4, 'X', 0x07},
        {"AB\x1B[99B\x1B[99CX", 24, 79, 'X', 0x07},
        {"\x1B[9DX", 0, 0, 'X', 0x07},
        {"\x1B[sAB\x1B[uX", 0, 0, 'X', 0x07},
        {"\x1B"
         "7AB\x1B"
         "8X",
         0, 0, 'X', 0x07},
        {"A\tB", 0, 8, 'B', 0x07},
        {"\x1B[1;31mR", 0, 0, 'R', 0x0C},
        {"\x1B[7mR", 0, 0, 'R', 0x70},
        {"\x1B[44;1;5;37mR", 0, 0, 'R', 0x9F},
        {"\x1B[1;5;32;41m\x1B[22;25mR", 0, 0, 'R', 0x42},
        {"\x1B[1;7;5mR\x1B[27mS", 0, 1, 'S', 0x8F},
        {"\x1B[33;45m\x1B[39mR", 0, 0, 'R', 0x57},
        {"\x1B[33;45m\x1B[49mR", 0, 0, 'R', 0x06},
        {"\x1B[33;45m\x1B[mR", 0, 0, 'R', 0x07},
        {"\x1B[93;104mR", 0, 0, 'R', 0x9E},
        {"AB\x1A"
         "CD",
         0, 2, ' ', 0x07}, // nothing after the end-of-file character
        {"ABCDE\x1B[3D\x1B[K", 0, 2, ' ', 0x07},
        {"ABCDE\x1B[3D\x1B[1K", 0, 2, ' ', 0x07},
        {"ABCDE\x1B[3D\x1B[1K", 0, 3, 'D', 0x07},
        {"ABCDE\x1B[2K", 0, 4, ' ', 0x07},
        {"\x1B[44mABC\x1B[2JZ", 0, 0, 'Z', 0x17}, // cleared in the colours set, cursor home
        {"\x1B[44mABC\x1B[2JZ", 24, 79, ' ', 0x17},
        {"AB\x1B[5;1HXY\x1B[D\x1B[1J", 0, 0, ' ', 0x07},
        {"AB\x1B[5;1HXY\x1B[D\x1B[1J", 4, 1, ' ', 0x07},
        {"AB\x1B[5;1HXYZ\x1B[2D\x1B[1J", 4, 2, 'Z', 0x07},
        {"AB\x1B[5;1HX\x1B[1;2H\x1B[0J", 0, 0, 'A', 0x07},
        {"AB\x1B[5;1HX\x1B[1;2H\x1B[0J", 4, 0, ' ', 0x07},
    };
    for (const Case& c : cases) {
        const auto r = import_ansi(test::bytes_of(c.input));
        ASSERT_TRUE(r.ok);
        const auto row = r.screen.row(c.row);
        EXPECT_EQ(static_cast<char>(row[2 * c.column]), c.character) << c.input;
        EXPECT_EQ(row[2 * c.column + 1], c.attribute) << c.input;
    }
}

TEST(AnsiImport, WrapsAtTheLastColumnWithoutAnExtraLine) {
    auto r = import_ansi(test::bytes_of(std::string(81, 'A')));
    EXPECT_EQ(r.screen.row(1)[0], 'A');
    EXPECT_EQ(r.screen.row(1)[2], ' ');
    // A full row then CR LF: the next text goes on the next row, not the one after.
    r = import_ansi(test::bytes_of(std::string(80, 'A') + "\r\nB"));
    EXPECT_EQ(r.screen.row(1)[0], 'B');
    // At 40 columns, by the record's width.
    std::string forty = std::string(41, 'F');
    Sauce s;
    s.data_type = sauce_character_data;
    s.file_type = sauce_ansi_file;
    s.tinfo1 = 40;
    append_sauce(forty, s);
    r = import_ansi(test::bytes_of(forty));
    EXPECT_EQ(r.screen.columns, 40);
    EXPECT_EQ(r.screen.row(1)[0], 'F');
}

TEST(AnsiImport, WhatAScreenCannotShowIsCounted) {
    auto r = import_ansi(test::bytes_of("\x1B[4mU\x1B[38;5;200mV\x1B[?7hW\x1B[2tX\x1B"
                                        "cY"));
    EXPECT_EQ(r.counts.codes_ignored, 5);
    EXPECT_EQ(test::row_text(r.screen, 0).substr(0, 5), "UVWXY");
    EXPECT_EQ(r.screen.row(0)[3], 0x07); // the colour by number changed nothing

    std::string tall;
    for (int i = 0; i < 27; ++i)
        tall += "line\r\n";
    r = import_ansi(test::bytes_of(tall));
    EXPECT_EQ(r.counts.cells_outside, 8);
    EXPECT_EQ(test::row_text(r.screen, 24).substr(0, 4), "line");
}

// A file its record says is taller than the screen has rows below it, which are cut.
TEST(AnsiImport, RowsBelowTheScreenOfATallerFileAreCut) {
    std::string tall = "\x1B[30;5HX\x1B[99AY";
    Sauce s;
    s.data_type = sauce_character_data;
    s.file_type = sauce_ansi_file;
    s.tinfo1 = 80;
    s.tinfo2 = 30;
    append_sauce(tall, s);
    const auto r = import_ansi(test::bytes_of(tall));
    EXPECT_EQ(r.counts.cells_outside, 1);
    EXPECT_EQ(r.screen.row(0)[2 * 5], 'Y');
    EXPECT_EQ(r.screen.row(24)[2 * 4], ' ');
}

TEST(AnsiImport, Utf8FilesAreReadAsUtf8) {
    const auto r = import_ansi(test::bytes_of("\u2554\u2550\u2557 \u20AC"));
    EXPECT_EQ(r.screen.row(0)[0], 0xC9);
    EXPECT_EQ(r.screen.row(0)[2], 0xCD);
    EXPECT_EQ(r.screen.row(0)[4], 0xBB);
    EXPECT_EQ(r.screen.row(0)[8], '?');
    EXPECT_EQ(r.counts.characters_replaced, 1);
    // Code page 437 bytes that are no valid UTF-8 stay themselves.
    const auto raw = import_ansi(test::bytes_of("\xC9\xCD\xBB"));
    EXPECT_EQ(raw.screen.row(0)[2], 0xCD);
    EXPECT_EQ(raw.counts.characters_replaced, 0);
}

TEST(AnsiImport, CutSequencesAtTheEndAreHarmless) {
    for (const char* input : {"\x1B", "\x1B[", "\x1B[12;", "\x1B[12;4"}) {
        const auto r = import_ansi(test::bytes_of(input));
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.screen, Screen::blank(80, DisplayKind::colour));
    }
}

} // namespace
} // namespace gbw
