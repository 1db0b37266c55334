/*
 * Compares the PNG export that runs a separate program with the library that draws the image
 * directly. Both get the same cells and matching options, and their bytes must be equal. The other
 * tests check the error text for a wrong screen size, a wrong scale and a program that cannot be
 * started or found.
 */
#include <gtest/gtest.h>

#include "app/png_export.hh"
#include "image/screen_png.hh"

namespace gbw {
namespace {

// Gives 25 rows of cells, each a character and its attribute. Letters run A to Z and attributes 0
// to 255, both starting over, so every attribute is drawn at either width: cell 27 is a B with
// attribute 27.
std::vector<std::uint8_t> blank_cells(int columns) {
    std::vector<std::uint8_t> cells(std::size_t(columns) * 25 * 2);
    for (std::size_t i = 0; i < cells.size(); i += 2) {
        cells[i] = std::uint8_t('A' + i / 2 % 26);
        cells[i + 1] = std::uint8_t(i / 2 % 256);
    }
    return cells;
}

// The image export program gives the very bytes the image library makes.
TEST(PngExport, ThroughItsOwnProgramGivesTheLibrarysImage) {
    // The library takes the blink frames where the export takes a phase in its options, so each
    // case spells out both, and the two must agree.
    struct Case {
        int columns;
        DisplayKind display;
        PngOptions options;
        BlinkFrames blink;
    };
    const Case cases[] = {
        {80, DisplayKind::colour, {}, BlinkFrames::visible},
        {40, DisplayKind::colour, {true, BlinkPhase::off, 2}, BlinkFrames::hidden},
        {80, DisplayKind::monochrome, {false, BlinkPhase::animate, 1}, BlinkFrames::both},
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

TEST(PngExport, FailuresSayWhy) {
    std::vector<std::uint8_t> png;
    std::string error;
    const std::vector<std::uint8_t> cells = blank_cells(80);
    // 80 columns need 4000 bytes; 3000 are too few.
    EXPECT_FALSE(export_png_with(GBW_PNG_HELPER, std::span(cells).first(3000), 80,
                                 DisplayKind::colour, {}, png, error));
    EXPECT_EQ(error, "the screen must have 25 rows of 80 cells");
    EXPECT_TRUE(png.empty());

    EXPECT_FALSE(export_png_with(GBW_PNG_HELPER, cells, 80, DisplayKind::colour,
                                 {false, BlinkPhase::on, 17}, png, error));
    EXPECT_EQ(error, "the scale must be 1 to 16");

    EXPECT_FALSE(export_png_with("/nonexistent/glyphboardwright-png", cells, 80,
                                 DisplayKind::colour, {}, png, error));
    EXPECT_EQ(error, "cannot start the image export program /nonexistent/glyphboardwright-png");
}

// A test program is not installed beside the image export program, so it finds none.
TEST(PngExport, FindsNoProgramWhereThereIsNone) {
    // Where a program is installed the export would find it, and the message expected below would
    // not come.
    if (!png_helper_path().empty()) GTEST_SKIP() << "an installed copy is found";
    std::vector<std::uint8_t> png;
    std::string error;
    EXPECT_FALSE(export_png(blank_cells(80), 80, DisplayKind::colour, {}, png, error));
    EXPECT_EQ(error, "the image export program glyphboardwright-png is not installed");
}

} // namespace
} // namespace gbw
