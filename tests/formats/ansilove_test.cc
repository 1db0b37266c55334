// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "formats/ansi_format.hh"
#include "formats/bin_format.hh"
#include "formats/xbin_format.hh"
#include "png_decoding.hh"
#include "sample_screens.hh"
#include "support/temp_directory.hh"

namespace gbw {
namespace {

// The file as ansilove draws it, taking the width and flags from the SAUCE record.
test::DecodedPng render(const std::string& name, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // command reads it.
    std::ofstream(name, std::ios::binary) << bytes;
    const std::string command = "ansilove -S -o '" + name + ".png' '" + name + "' >/dev/null 2>&1";
    // Stays as constructed when the command fails; callers notice by checking the size or the
    // pixels.
    test::DecodedPng png;
    if (std::system(command.c_str()) == 0)
        test::decode_png(test::read_file((name + ".png").c_str()), png);
    return png;
}

// Every attribute without bit 7 (blinking is shown differently by each format), every
// character, full rows, rows with blank ends and blank rows after full ones.
Screen blink_free_screen() {
    Screen s = test::every_byte_screen(80);
    auto cells = s.cells();
    for (std::size_t i = 0; i < cells.size(); i += 2)
        cells[i + 1] &= 0x7F;
    for (const int r : {3, 7, 8, 20})
        for (int c = r == 20 ? 40 : 0; c < 80; ++c) {
            s.row(r)[2 * c] = blank_character;
            s.row(r)[2 * c + 1] = blank_attribute;
        }
    return s;
}

void expect_same_pixels(const test::DecodedPng& p, const test::DecodedPng& expected) {
    ASSERT_EQ(p.width, expected.width);
    ASSERT_EQ(p.height, expected.height);
    std::size_t first_difference = 0;
    while (first_difference < p.pixels.size() &&
           p.pixels[first_difference] == expected.pixels[first_difference])
        ++first_difference;
    EXPECT_EQ(first_difference, p.pixels.size())
        << "cell row " << first_difference / 640 / 16 << ", column " << first_difference % 640 / 8;
}

// The ANSI file draws every cell as the BIN file of the same cells does, but for the codes a
// viewer acts on, which it draws as the look-alikes it wrote.
TEST(Ansilove, ShowsOurAnsiBinAndXBinAlike) {
    if (std::system("command -v ansilove >/dev/null 2>&1") != 0) GTEST_SKIP() << "no ansilove";
    test::TempDirectory dir;
    const Screen s = blink_free_screen();
    // Tab, line feed, carriage return, end of file and ESC are the five codes it acts on.
    Screen drawn = s;
    for (std::size_t i = 0; i < drawn.cells().size(); i += 2)
        for (const std::uint8_t code : {0x09, 0x0A, 0x0D, 0x1A, 0x1B})
            if (drawn.cells()[i] == code) drawn.cells()[i] = art_viewer_code(code);
    const test::DecodedPng bin = render("s.bin", encode_bin(s));
    ASSERT_EQ(bin.width, 640);
    ASSERT_EQ(bin.height, 400);
    {
        SCOPED_TRACE("ANSI");
        expect_same_pixels(render("s.ans", encode_ansi(s).bytes),
                           render("d.bin", encode_bin(drawn)));
    }
    for (const bool compressed : {true, false}) {
        SCOPED_TRACE(compressed ? "XBin" : "XBin uncompressed");
        expect_same_pixels(render("s.xb", encode_xbin(s, {compressed, false, "", {}})), bin);
    }
}

TEST(Ansilove, BrightBackgroundsWithTheIceFlag) {
    if (std::system("command -v ansilove >/dev/null 2>&1") != 0) GTEST_SKIP() << "no ansilove";
    test::TempDirectory dir;
    Screen s = Screen::blank(80, DisplayKind::colour);
    test::put_text(s, 0, 0, "    ", 0x90);
    const test::DecodedPng plain = render("p.ans", encode_ansi(s).bytes);
    const test::DecodedPng ice = render("i.ans", encode_ansi(s, {false, true, "", {}}).bytes);
    ASSERT_FALSE(plain.pixels.empty());
    ASSERT_FALSE(ice.pixels.empty());
    EXPECT_EQ(plain.at(4, 8), pc_colours[1]); // inside the first cell
    EXPECT_EQ(ice.at(4, 8), pc_colours[9]);
}

} // namespace
} // namespace gbw
