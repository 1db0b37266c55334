// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "formats/sauce.hh"
#include "formats/xbin_format.hh"
#include "sample_screens.hh"

namespace gbw {
namespace {

// Runs of every kind: equal cells, equal characters, equal attributes, and none.
Screen runs_screen() {
    Screen s = test::every_byte_screen(80);
    test::put_text(s, 3, 0, std::string(80, '='), 0x1F); // one cell 80 times
    for (int c = 0; c < 70; ++c) {
        s.row(4)[2 * c] = 0xB1;                             // one character...
        s.row(4)[2 * c + 1] = static_cast<std::uint8_t>(c); // ...in changing colours
        s.row(5)[2 * c] = static_cast<std::uint8_t>('a' + c % 26);
        s.row(5)[2 * c + 1] = 0x4E; // changing characters in one colour
    }
    return s;
}

TEST(XBin, HeaderOfTheScreen) {
    const std::string file =
        encode_xbin(Screen::blank(40, DisplayKind::colour), {false, true, "", {}});
    ASSERT_GE(file.size(), 11u);
    EXPECT_EQ(file.substr(0, 11), std::string("XBIN\x1A\x28\x00\x19\x00\x10\x08", 11));
    // The cells, then the record of an XBin file; its flags are the header's to give.
    EXPECT_EQ(without_sauce(test::bytes_of(file)).size(), 11 + 2000u);
    const auto record = find_sauce(test::bytes_of(file));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->start, 11 + 2000 + 1u);
    EXPECT_EQ(record->sauce.data_type, sauce_xbin);
    EXPECT_EQ(record->sauce.file_size, 11 + 2000u);
    EXPECT_EQ(record->sauce.flags, 0);
    EXPECT_EQ(encode_xbin(Screen::blank(80, DisplayKind::colour), {true, false, "", {}})[10], 0x04);
}

TEST(XBin, RoundTripBothLayoutsEveryByte) {
    for (const Screen& original : {test::every_byte_screen(80), test::every_byte_screen(40),
                                   runs_screen(), Screen::blank(80, DisplayKind::colour)})
        for (const bool compress : {false, true}) {
            const std::string file = encode_xbin(original, {compress, false, "", {}});
            const auto back = import_xbin(test::bytes_of(file));
            ASSERT_TRUE(back.ok) << back.reason;
            EXPECT_EQ(back.screen, original)
                << original.columns << " columns, compressed " << compress;
            EXPECT_EQ(back.counts.cells_missing + back.counts.rows_padded, 0);
        }
}

TEST(XBin, CompressionRunsStopAtEachRowsEnd) {
    // A blank row is one run of 64 equal cells and one of 16: three bytes each.
    const std::string file =
        encode_xbin(Screen::blank(80, DisplayKind::colour), {true, false, "", {}});
    ASSERT_EQ(without_sauce(test::bytes_of(file)).size(), 11 + 25 * 6u);
    EXPECT_EQ(file.substr(11, 6), std::string("\xFF\x20\x07\xCF\x20\x07", 6));
    EXPECT_LT(encode_xbin(runs_screen(), {true, false, "", {}}).size(),
              encode_xbin(runs_screen(), {false, false, "", {}}).size());
}

TEST(XBin, PaletteAndFontAreSkipped) {
    std::string file("XBIN\x1A\x02\x00\x01\x00\x02\x03", 11); // 2 x 1, 2-line font, palette
    file += std::string(48, '\x3F');                          // palette
    file += std::string(2 * 256, '\x55');                     // font
    file += "AaBb";
    const auto r = import_xbin(test::bytes_of(file));
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.counts.palette_ignored);
    EXPECT_TRUE(r.counts.font_ignored);
    EXPECT_EQ(r.screen.row(0)[0], 'A');
    EXPECT_EQ(r.screen.row(0)[3], 'b');
    EXPECT_EQ(r.counts.columns_padded, 78);
    EXPECT_EQ(r.counts.rows_padded, 24);
}

TEST(XBin, BrokenFilesAreRefusedOrPadded) {
    EXPECT_FALSE(import_xbin(test::bytes_of("XBIN")).ok);
    EXPECT_EQ(
        import_xbin(test::bytes_of(std::string("XBIM\x1A\x01\x00\x01\x00\x10\x00", 11))).reason,
        "not an XBin file: it does not begin with \"XBIN\" and 1Ah");
    // A palette promised but missing.
    EXPECT_FALSE(
        import_xbin(test::bytes_of(std::string("XBIN\x1A\x01\x00\x01\x00\x10\x01", 11))).ok);
    // A run of 3 in a row 2 wide.
    const auto overrun = import_xbin(
        test::bytes_of(std::string("XBIN\x1A\x02\x00\x01\x00\x10\x04\xC2\x41\x07", 14)));
    EXPECT_FALSE(overrun.ok);
    EXPECT_EQ(overrun.reason, "not an XBin file: a run in row 1 goes past the row's end");
    // Compressed data that ends inside the first row: the rest is blank and counted.
    const auto cut = import_xbin(
        test::bytes_of(std::string("XBIN\x1A\x50\x00\x19\x00\x10\x04\xC4\x41\x07", 14)));
    ASSERT_TRUE(cut.ok);
    EXPECT_EQ(test::row_text(cut.screen, 0).substr(0, 6), "AAAAA ");
    EXPECT_EQ(cut.counts.cells_missing, 25 * 80 - 5);
}

TEST(XBin, HugeDeclaredSizeReadsOnlyWhatTheScreenHolds) {
    std::string file("XBIN\x1A\xFF\xFF\xFF\xFF\x10\x00", 11);
    file += std::string(1000, 'Z');
    const auto r = import_xbin(test::bytes_of(file));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.counts.columns_cut, 65535 - 80);
    EXPECT_EQ(r.counts.rows_cut, 65535 - 25);
    EXPECT_EQ(test::row_text(r.screen, 0), std::string(80, 'Z'));
    EXPECT_EQ(test::row_text(r.screen, 1), std::string(80, ' ')); // the data ended in row 1
}

} // namespace
} // namespace gbw
