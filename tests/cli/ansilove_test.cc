// SPDX-License-Identifier: MIT
// ansilove, a renderer of its own, draws the exported BIN and ANSI files with the same colours
// in every cell as the exported PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "formats/ansi_format.hh"
#include "formats/screen.hh"
#include "formats/screen_file_format.hh"
#include "png_decoding.hh"
#include "support/temp_directory.hh"

namespace gbw {
namespace {

// Every character and every attribute without blinking, the characters scattered so that
// neighbouring cells differ; ANSI screens only with the characters ANSI carries.
Screen sample_screen(int columns, bool ansi) {
    Screen screen = Screen::blank(columns, DisplayKind::colour);
    const auto cells = screen.cells();
    for (std::size_t i = 0; i < cells.size() / 2; ++i) {
        auto code = std::uint8_t(i * 7 + i / 80);
        if (ansi && art_viewer_code(code) != code) code = 0xB1;
        cells[2 * i] = code;
        cells[2 * i + 1] = std::uint8_t(i * 13 % 0x80);
    }
    return screen;
}

// Returns void because the ASSERT macros leave with a plain return. A failure here ends only this
// helper, not the test that called it.
void write_screen_file(const Screen& screen, const char* path) {
    std::array<std::uint8_t, screen_image_length> image;
    page_image_of(screen, image);
    ScreenFileBytes bytes;
    encode_screen_file(colour_segment, image, bytes);
    std::FILE* file = std::fopen(path, "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fclose(file);
}

int run(const std::string& command) {
    return std::system((command + " 2>/dev/null").c_str());
}

using Colours = std::set<std::tuple<int, int, int>>;

// Collects the set of colours in one cell, with row and column counted from 0. The cell size comes
// from the picture, so scale does not matter: a 40-column PNG of ours 640 wide has cells of 16
// pixels, ansilove's 320 wide has cells of 8, and both give the same set. Glyph shapes are not
// compared.
Colours cell_colours(const test::DecodedPng& png, int columns, int row, int column) {
    const int width = png.width / columns, height = png.height / 25;
    Colours colours;
    for (int y = row * height; y < (row + 1) * height; ++y)
        for (int x = column * width; x < (column + 1) * width; ++x) {
            const Rgb pixel = png.at(x, y);
            colours.insert({pixel.r, pixel.g, pixel.b});
        }
    return colours;
}

TEST(Ansilove, DrawsEveryCellInTheColoursOfOurPng) {
    struct Case {
        const char* name;
        int columns;
        const char* file; // what we export for ansilove, and how
        const char* export_options;
        const char* ansilove_options;
        bool nine_dots;
        int drawn_columns; // how wide ansilove draws it
    };
    // Without SAUCE ansilove takes BIN files as 160 columns wide unless told; it draws ANSI
    // files 80 wide unless told to read SAUCE.
    const Case cases[] = {
        {"80-column BIN with SAUCE", 80, "screen.bin", "", "-S", false, 80},
        {"80-column BIN without SAUCE", 80, "screen.bin", "--no-sauce", "-c 80", false, 80},
        {"40-column BIN with SAUCE", 40, "screen.bin", "", "-S", false, 40},
        {"40-column BIN without SAUCE", 40, "screen.bin", "--no-sauce", "-c 40", false, 40},
        {"80-column ANSI", 80, "screen.ans", "", "", false, 80},
        {"80-column ANSI, SAUCE read", 80, "screen.ans", "", "-S", false, 80},
        {"40-column ANSI", 40, "screen.ans", "", "-S", false, 40},
        {"40-column ANSI drawn 80 wide", 40, "screen.ans", "", "", false, 80},
        {"9-dot BIN", 80, "screen.bin", "", "-S -b 9", true, 80},
        {"9-dot ANSI", 80, "screen.ans", "", "-S -b 9", true, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDirectory folder;
        // The ANSI cases need the sample reduced to codes that survive the export, or a changed
        // character could alter the colours seen.
        const bool ansi = std::string(c.file).ends_with(".ans");
        write_screen_file(sample_screen(c.columns, ansi), "screen.scr");
        const std::string program =
            GBW_PROGRAM " export screen.scr --columns " + std::to_string(c.columns);
        // Both exports start from the same screen.scr. The 9-dot width is an option of our PNG
        // only; ansilove gets its own through -b 9.
        ASSERT_EQ(run(program + (c.nine_dots ? " --9px" : "") + " -o ours.png"), 0);
        ASSERT_EQ(run(program + " " + c.export_options + " -o " + c.file), 0);
        ASSERT_EQ(
            run(std::string(GBW_ANSILOVE " -q ") + c.ansilove_options + " -o theirs.png " + c.file),
            0);

        test::DecodedPng ours, theirs;
        ASSERT_TRUE(test::decode_png(test::read_file("ours.png"), ours));
        ASSERT_TRUE(test::decode_png(test::read_file("theirs.png"), theirs));
        // Checked before any cell is read, since cell_colours divides the picture evenly into
        // columns and 25 rows.
        ASSERT_EQ(theirs.width, c.drawn_columns * (c.nine_dots ? 9 : 8));
        ASSERT_EQ(theirs.height, 25 * 16);
        // Cells right of the design, columns 40 to 79 when a 40-column ANSI file is drawn 80 wide,
        // must be black and nothing else.
        const Colours black{{0, 0, 0}};
        int differing = 0;
        for (int row = 0; row < 25; ++row)
            for (int column = 0; column < c.drawn_columns; ++column)
                if ((column < c.columns ? cell_colours(ours, c.columns, row, column) : black) !=
                    cell_colours(theirs, c.drawn_columns, row, column)) {
                    ADD_FAILURE() << "row " << row << ", column " << column;
                    // Ten differing cells are enough to show a pattern; the return ends the whole
                    // test, so the cases after this one do not run.
                    if (++differing == 10) return;
                }
    }
}

// ansilove shows the texts of the record; it draws the screen with the record behind a block
// of comments as it draws it with a record alone (though in a BIN file it draws the block's
// bytes too, as rows below the screen: its BIN reader counts only the record out).
TEST(Ansilove, ReadsTheRecordsTexts) {
    test::TempDirectory folder;
    write_screen_file(sample_screen(40, true), "screen.scr");
    const std::string program = GBW_PROGRAM " export screen.scr --columns 40";
    const std::string texts =
        " --title 'Exit \u2591\u2592\u2593 screen' --author " + std::string(20, 'a') +
        " --group 'The Group' --comment 'first line' " + "--comment " + std::string(64, 'c');
    for (const std::string format : {"ans", "bin", "xb"}) {
        SCOPED_TRACE(format);
        ASSERT_EQ(run(program + texts + " -o signed." + format), 0);
        ASSERT_EQ(run(program + " -o plain." + format), 0);
        ASSERT_EQ(run(GBW_ANSILOVE " -s signed." + format + " > shown.txt"), 0);
        const auto shown = test::read_file("shown.txt");
        const std::string text(shown.begin(), shown.end());
        for (const std::string& line :
             {std::string("Title: Exit \xB0\xB1\xB2 screen"), "Author: " + std::string(20, 'a'),
              std::string("Group: The Group"), std::string("Comments: first line"),
              std::string(64, 'c')})
            EXPECT_NE(text.find(line), std::string::npos) << line << " not in\n" << text;

        for (const char* file : {"signed", "plain"})
            ASSERT_EQ(
                run(std::string(GBW_ANSILOVE " -q -S -o ") + file + ".png " + file + "." + format),
                0);
        test::DecodedPng with, without;
        ASSERT_TRUE(test::decode_png(test::read_file("signed.png"), with));
        ASSERT_TRUE(test::decode_png(test::read_file("plain.png"), without));
        ASSERT_EQ(with.width, 40 * 8);
        ASSERT_EQ(without.height, 25 * 16);
        ASSERT_GE(with.height, without.height);
        with.pixels.resize(without.pixels.size());
        EXPECT_EQ(with.pixels, without.pixels);
    }
}

} // namespace
} // namespace gbw
