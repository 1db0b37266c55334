// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cli/png_export.hh"
#include "image/screen_png.hh"
#include "support/temp_directory.hh"

namespace gbw {
namespace {

// Compares pictures drawn by the separate image export program with those screen_png makes inside
// the test, byte for byte, and checks the words that come back when drawing fails. Cells go
// through export_png_with for a single picture, or through a PngExporter, which keeps its program
// running from screen to screen. A shell script can take the program's place and records each
// start, so the tests can tell a program that was kept from one started again. The script and its
// record lie in the current directory, so such a test must make its TempDirectory first.
std::vector<std::uint8_t> blank_cells(int columns) {
    std::vector<std::uint8_t> cells(std::size_t(columns) * 25 * 2);
    for (std::size_t i = 0; i < cells.size(); i += 2) {
        // The remainder is taken before the addition, so cell 26 is A again and cell 27 is B.
        cells[i] = std::uint8_t('A' + i / 2 % 26);
        cells[i + 1] = std::uint8_t(i / 2 % 256);
    }
    return cells;
}

// The image export program gives the very bytes the image library makes.
TEST(PngExport, ThroughItsOwnProgramGivesTheLibrarysImage) {
    // The blink frames stand here a second time because screen_png takes them as an argument of
    // their own. They must agree with those in the options; the first row thereby also checks that
    // default options draw blinking cells visible.
    struct Case {
        int columns;
        DisplayKind display;
        PngOptions options;
        BlinkFrames blink;
    };
    const Case cases[] = {
        {80, DisplayKind::colour, {}, BlinkFrames::visible},
        {40, DisplayKind::colour, {true, BlinkFrames::hidden, 2}, BlinkFrames::hidden},
        {80, DisplayKind::monochrome, {false, BlinkFrames::both, 1}, BlinkFrames::both},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> cells = blank_cells(c.columns);
        std::vector<std::uint8_t> png, expected;
        std::string error;
        ASSERT_TRUE(
            export_png_with(GBW_PNG_HELPER, cells, c.columns, c.display, c.options, png, error))
            << error;
        ASSERT_TRUE(screen_png(cells, {c.columns, c.display, c.options.nine_dots}, c.blink,
                               c.options.scale, expected, error));
        EXPECT_EQ(png, expected) << c.columns << " columns";
    }
}

// A stand-in for the image export program that notes each start in "starts" and then runs
// `then`.
std::string counting_program(const std::string& then) {
    // The path is absolute, and so is that of the record inside the script, so neither depends on
    // the directory the script is run in.
    const std::string path = (std::filesystem::current_path() / "program").string();
    // The stream is a temporary, closed at the end of this statement, so the script is complete on
    // disk before it can be started.
    std::ofstream(path) << "#!/bin/sh\necho >>'" << std::filesystem::current_path().string()
                        << "/starts'\n"
                        << then << "\n";
    // A new file is not executable by itself; without this the script could not be started.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

// The real program, run by the stand-in.
constexpr const char* the_program = "exec '" GBW_PNG_HELPER "' \"$@\"";

// Each start adds one empty line, so the line breaks are the count. If the script never ran there
// is no file, and the count is 0.
int starts() {
    std::ifstream file("starts");
    return int(std::count(std::istreambuf_iterator<char>(file), {}, '\n'));
}

// All the screens of an export go through one run of the program, a screen it refuses too.
TEST(PngExport, OneRunDrawsScreenAfterScreen) {
    test::TempDirectory dir;
    const PngOptions options{true, BlinkFrames::both, 2};
    PngExporter exporter(options, counting_program(the_program));
    const struct {
        int columns;
        DisplayKind display;
        std::size_t length;
    } screens[] = {
        {80, DisplayKind::colour, 4000},     {40, DisplayKind::colour, 2000},
        {80, DisplayKind::monochrome, 4000}, {80, DisplayKind::colour, 3000}, // refused
        {40, DisplayKind::colour, 2000},
    };
    for (const auto& screen : screens) {
        const std::vector<std::uint8_t> all = blank_cells(screen.columns);
        // The fourth screen passes only 3000 of the 4000 bytes that 80 columns need, which the
        // program has to refuse.
        const auto cells = std::span(all).first(screen.length);
        std::vector<std::uint8_t> png, expected;
        std::string error, expected_error;
        const bool drawn = exporter.draw(cells, screen.columns, screen.display, png, error);
        const bool expected_drawn =
            screen_png(cells, {screen.columns, screen.display, options.nine_dots},
                       BlinkFrames::both, options.scale, expected, expected_error);
        EXPECT_EQ(drawn, expected_drawn) << error;
        // A refusal must reach the caller in the library's own words, and a success must leave the
        // error empty.
        EXPECT_EQ(error, drawn ? "" : expected_error);
        EXPECT_EQ(png, drawn ? expected : std::vector<std::uint8_t>{});
    }
    // Still one start after five screens: the refusal in the middle did not end the program, nor
    // did a change of width or display.
    EXPECT_EQ(starts(), 1);
}

// Screens sent to several runs come back in the order they were sent.
TEST(PngExport, SeveralRunsDrawAtOnce) {
    test::TempDirectory dir;
    // The last argument allows three runs of the program at a time.
    PngExporter exporter({}, counting_program(the_program), 3);
    const std::vector<std::uint8_t> wide = blank_cells(80), narrow = blank_cells(40);
    const struct {
        // A reference, so the two vectors above have to outlive this list.
        const std::vector<std::uint8_t>& cells;
        int columns;
        DisplayKind display;
    } screens[] = {
        {wide, 80, DisplayKind::colour},
        {narrow, 40, DisplayKind::colour},
        {wide, 80, DisplayKind::monochrome},
    };
    std::string error;
    // The second round shows that runs are used again once their pictures are collected: six
    // pictures, yet three starts at the end.
    for (int round = 0; round < 2; ++round) {
        for (const auto& screen : screens)
            ASSERT_TRUE(exporter.submit(screen.cells, screen.columns, screen.display, error));
        EXPECT_EQ(exporter.waiting(), 3u);
        // With all three runs holding a screen, a fourth is turned away and not queued, so the
        // pictures collected below are still the first three.
        EXPECT_FALSE(exporter.submit(wide, 80, DisplayKind::colour, error)); // none is free
        for (const auto& screen : screens) {
            std::vector<std::uint8_t> png, expected;
            ASSERT_TRUE(exporter.collect(png, error)) << error;
            ASSERT_TRUE(screen_png(screen.cells, {screen.columns, screen.display, false},
                                   BlinkFrames::visible, 1, expected, error));
            EXPECT_EQ(png, expected) << screen.columns << " columns";
        }
        EXPECT_EQ(exporter.waiting(), 0u);
    }
    EXPECT_EQ(starts(), 3);
}

// A program that ends without answering: its own words say why, and the next screen starts it
// again rather than waiting on it.
TEST(PngExport, AProgramThatEndsEarlySaysWhy) {
    test::TempDirectory dir;
    // Reads ten bytes and leaves, so most of the screen is still unsent or unread when the program
    // ends.
    PngExporter exporter({}, counting_program("head -c 10 >/dev/null; echo 'out of luck' >&2; "
                                              "exit 3"));
    const std::vector<std::uint8_t> cells = blank_cells(80);
    for (int attempt = 1; attempt <= 2; ++attempt) {
        std::vector<std::uint8_t> png;
        std::string error;
        EXPECT_FALSE(exporter.draw(cells, 80, DisplayKind::colour, png, error));
        // What the program wrote to its error output becomes the message, without the line break
        // that echo adds.
        EXPECT_EQ(error, "out of luck");
        EXPECT_TRUE(png.empty());
        EXPECT_EQ(starts(), attempt);
    }
}

// Three failures of different kinds: cells of the wrong length, an option out of range and a
// program that does not exist. The same two variables serve all of them, so each call must replace
// the message of the one before.
TEST(PngExport, FailuresSayWhy) {
    std::vector<std::uint8_t> png;
    std::string error;
    const std::vector<std::uint8_t> cells = blank_cells(80);
    EXPECT_FALSE(export_png_with(GBW_PNG_HELPER, std::span(cells).first(3000), 80,
                                 DisplayKind::colour, {}, png, error));
    EXPECT_EQ(error, "the screen must have 25 rows of 80 cells");
    EXPECT_TRUE(png.empty());

    EXPECT_FALSE(export_png_with(GBW_PNG_HELPER, cells, 80, DisplayKind::colour,
                                 {false, BlinkFrames::visible, 17}, png, error));
    EXPECT_EQ(error, "the scale must be 1 to 16");

    EXPECT_FALSE(export_png_with("/nonexistent/glyphboardwright-png", cells, 80,
                                 DisplayKind::colour, {}, png, error));
    EXPECT_EQ(error, "cannot start the image export program /nonexistent/glyphboardwright-png");
}

// Under a memory limit too small for a picture that picture fails with words a person reads.
TEST(PngExport, APictureBeyondAMemoryLimitIsOutOfMemory) {
    test::TempDirectory dir;
    // The limit is set inside the script, so it binds the image export program and not the test
    // itself. It counts in units of 1024 bytes, about 30 MB in all.
    const std::string limited = "ulimit -v 30000; " + std::string(the_program);
    // A sanitizer's runtime does not start under the limit at all.
    if (std::system(("sh -c '" + std::string("ulimit -v 30000; exec \"$0\" --help") +
                     "' '" GBW_PNG_HELPER "' >/dev/null 2>&1")
                        .c_str()) != 0)
        GTEST_SKIP() << "the image export program does not start under ulimit -v";
    // At scale 16 a screen of 640 by 400 dots becomes 10240 by 6400, over 65 million pixels, which
    // is what makes the limit bite.
    PngExporter exporter({false, BlinkFrames::both, 16}, counting_program(limited));
    const std::vector<std::uint8_t> cells = blank_cells(80);
    std::vector<std::uint8_t> png;
    std::string error;
    EXPECT_FALSE(exporter.draw(cells, 80, DisplayKind::colour, png, error));
    EXPECT_EQ(error, "out of memory");
    EXPECT_TRUE(png.empty());
}

// A test program is not installed beside the image export program, so it finds none.
TEST(PngExport, FindsNoProgramWhereThereIsNone) {
    if (!png_helper_path().empty()) GTEST_SKIP() << "an installed copy is found";
    std::vector<std::uint8_t> png;
    std::string error;
    EXPECT_FALSE(export_png(blank_cells(80), 80, DisplayKind::colour, {}, png, error));
    EXPECT_EQ(error, "the image export program glyphboardwright-png is not installed");
}

} // namespace
} // namespace gbw
