// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "formats/text_format.hh"
#include "sample_screens.hh"

namespace gbw {
namespace {

// Checks plain text in both directions: encode_text writes a screen as lines and import_text makes
// a screen of a file, each in UTF-8 or as raw code page 437. Colours are lost on the way, and both
// sides count what they could not keep.
TEST(Text, Utf8LinesTrimmedWithLineFeeds) {
    Screen s = Screen::blank(80, DisplayKind::colour);
    test::put_text(s, 0, 2, "\xC9\xCD\xBB", 0x1E);
    test::put_text(s, 1, 0, "a\x01 \x00\xFF", 0x70); // blanks of every kind at the end
    test::put_text(s, 24, 79, "z", 0x07);
    const PlainText text = encode_text(s);
    // Rows 2 to 23 are empty but keep their line feeds, 22 in all, so that the last row stays in
    // its place.
    const std::string expected = "  \u2554\u2550\u2557\n"
                                 "a\u263A\n" +
                                 std::string(23 - 1, '\n') + std::string(79, ' ') + "z\n";
    EXPECT_EQ(text.bytes, expected);
    EXPECT_EQ(text.replaced, 0);
}

TEST(Text, RawCodePage437KeepsLinesWhole) {
    Screen s = Screen::blank(40, DisplayKind::colour);
    test::put_text(s, 0, 0, "\xB0\x0A\x0D\x01", 0x07);
    const PlainText text = encode_text(s, {true});
    // 0Ah and 0Dh would break the line as raw bytes, so other codes stand in for them and are
    // counted. 01h does no such harm and stays.
    EXPECT_EQ(text.bytes.substr(0, 5), "\xB0\xDB\xF5\x01\n");
    EXPECT_EQ(text.replaced, 2);
    EXPECT_EQ(text.bytes.size(), 5 + 24u);
}

TEST(Text, RoundTripOfTheGlyphs) {
    // Every code but the three blanks, in the blank attribute: text keeps no colours.
    Screen s = Screen::blank(80, DisplayKind::colour);
    int code = 1;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 80 && code < 255; ++c, ++code) {
            // Skipped without using up a cell, so 253 codes fill three rows and 13 cells.
            if (code == 0x20) ++code;
            s.row(r)[2 * c] = static_cast<std::uint8_t>(code);
        }
    const auto back = import_text(test::bytes_of(encode_text(s).bytes));
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.screen, s);
    EXPECT_EQ(back.counts.characters_replaced, 0);
}

TEST(TextImport, LinesTabsAndWhatDoesNotFit) {
    std::string file = "\xEF\xBB\xBF"
                       "a\tb\r\n"
                       "\u20AC and \xFF\n" +
                       std::string(85, 'w') + "\n";
    for (int i = 0; i < 25; ++i)
        file += "more\n";
    const auto r = import_text(test::bytes_of(file));
    ASSERT_TRUE(r.ok);
    // The tab leads to column 8, and the byte order mark takes no cell.
    EXPECT_EQ(test::row_text(r.screen, 0).substr(0, 10), "a       b ");
    EXPECT_EQ(test::row_text(r.screen, 1).substr(0, 8), "? and ? ");
    EXPECT_EQ(r.counts.characters_replaced, 2); // the euro sign and the stray byte
    EXPECT_EQ(test::row_text(r.screen, 2), std::string(80, 'w'));
    // 85 characters are five more than the row holds; the 28 lines are three more than the
    // screen's 25 rows.
    EXPECT_EQ(r.counts.cells_outside, 5);
    EXPECT_EQ(r.counts.rows_cut, 3);
    EXPECT_EQ(r.screen.row(0)[1], 0x07);

    const auto raw = import_text(test::bytes_of("\xB0\xDB\n"), {40, DisplayKind::colour}, {true});
    EXPECT_EQ(raw.screen.columns, 40);
    EXPECT_EQ(raw.screen.row(0)[2], 0xDB);
}

} // namespace
} // namespace gbw
