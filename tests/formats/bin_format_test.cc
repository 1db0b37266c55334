// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "formats/bin_format.hh"
#include "formats/sauce.hh"
#include "sample_screens.hh"

namespace gbw {
namespace {

// Screens written by encode_bin are read back with import_bin, and files made by hand add sizes
// and widths of their own. A BIN file is a run of character and attribute pairs with an optional
// SAUCE record behind them; the cells say nothing of their width, so it comes from the record or
// the caller. The import fits what it reads to 25 rows and reports the fitting in counts, which
// the tests check beside the cells.
TEST(Bin, RoundTripOfEveryByteAtBothWidths) {
    for (const int columns : {80, 40})
        for (const bool sauce : {true, false}) {
            const Screen original = test::every_byte_screen(columns);
            const std::string file = encode_bin(original, {sauce, false, "", {}});
            const auto back = import_bin(test::bytes_of(file), {columns, DisplayKind::colour});
            ASSERT_TRUE(back.ok);
            EXPECT_EQ(back.screen, original) << columns << " columns, sauce " << sauce;
            EXPECT_EQ(back.counts.rows_padded + back.counts.rows_cut + back.counts.cells_missing,
                      0);
        }
}

TEST(Bin, WithoutRecordExactlyTheCells) {
    EXPECT_EQ(encode_bin(Screen::blank(80, DisplayKind::colour), {false, false, "", {}}).size(),
              4000u);
    EXPECT_EQ(encode_bin(Screen::blank(40, DisplayKind::colour), {false, false, "", {}}).size(),
              2000u);
}

TEST(Bin, RecordGivesTheWidthAndTheIceFlag) {
    const std::string file = encode_bin(test::every_byte_screen(40), {true, true, "20260101", {}});
    // 25 rows of 40 two-byte cells, the end-of-file byte and the 128-byte SAUCE record.
    ASSERT_EQ(file.size(), 2000 + 1 + 128u);
    const auto found = find_sauce(test::bytes_of(file));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->sauce.data_type, 5);
    // For binary text the file type holds half the width: 40 / 2 = 20.
    EXPECT_EQ(found->sauce.file_type, 20);
    EXPECT_EQ(found->sauce.tinfo1, 40);
    EXPECT_EQ(found->sauce.flags, sauce_ice_colours);
    // The size in the record is that of the cells, without the 129 bytes behind them.
    EXPECT_EQ(found->sauce.file_size, 2000u);
    EXPECT_EQ(found->sauce.date, "20260101");
    // The width comes from the record, not from the default of 80.
    const auto back = import_bin(test::bytes_of(file));
    EXPECT_EQ(back.screen.columns, 40);
    EXPECT_EQ(back.screen, test::every_byte_screen(40));
    EXPECT_TRUE(back.counts.bright_backgrounds);
}

TEST(Bin, TallerIsCutShorterIsPaddedNarrowerIsFilled) {
    // 30 rows of 80 cells: five rows cut.
    std::string tall(30 * 160, 'A');
    auto r = import_bin(test::bytes_of(tall));
    EXPECT_EQ(r.counts.rows_cut, 5);
    EXPECT_EQ(r.screen.row(24)[0], 'A');

    // Two and a half rows: the rest of row 3 and rows 4-25 blank.
    std::string short_file(2 * 160 + 80, 'B');
    r = import_bin(test::bytes_of(short_file));
    // 400 bytes are 200 cells, which fill rows 0 and 1 and half of row 2. The half row counts as
    // 40 missing cells, and just the 22 untouched rows 3 to 24 count as padded.
    EXPECT_EQ(r.counts.rows_padded, 22);
    EXPECT_EQ(r.counts.cells_missing, 40);
    EXPECT_EQ(r.screen.row(2)[78], 'B');
    EXPECT_EQ(r.screen.row(2)[80], 0x20);
    EXPECT_EQ(r.screen.row(2)[81], 0x07);
    EXPECT_EQ(r.screen.row(3)[0], 0x20);

    // A 40-column file on an 80-column screen: each row filled with blank cells.
    Screen narrow = Screen::blank(40, DisplayKind::colour);
    test::put_text(narrow, 1, 0, std::string(40, 'N'), 0x1E);
    // The 80 given here sets the screen's width, while the file is still split into rows of 40.
    r = import_bin(test::bytes_of(encode_bin(narrow)), {80, DisplayKind::colour});
    EXPECT_EQ(r.screen.columns, 80);
    EXPECT_EQ(r.counts.columns_padded, 40);
    EXPECT_EQ(test::row_text(r.screen, 1), std::string(40, 'N') + std::string(40, ' '));
    // Byte 79 is the attribute of column 39, the last from the file; byte 81 belongs to column 40,
    // the first one filled in.
    EXPECT_EQ(r.screen.row(1)[79], 0x1E);
    EXPECT_EQ(r.screen.row(1)[81], 0x07);
}

TEST(Bin, WiderThanTheScreenIsCut) {
    Sauce s;
    s.data_type = sauce_binary_text;
    s.file_type = 80; // 160 columns
    std::string file;
    for (int c = 0; c < 160; ++c) {
        file += static_cast<char>(c < 80 ? 'L' : 'R');
        file += '\x07';
    }
    append_sauce(file, s);
    const auto r = import_bin(test::bytes_of(file));
    EXPECT_EQ(r.counts.columns_cut, 80);
    EXPECT_EQ(test::row_text(r.screen, 0), std::string(80, 'L'));
}

} // namespace
} // namespace gbw
