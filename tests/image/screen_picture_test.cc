// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "image/rom_font.hh"
#include "image/screen_picture.hh"

namespace gbw {
namespace {

// Draws text screens built cell by cell and checks single pixels of the resulting pictures, which
// hold palette indices such as these. Screen keeps the character and attribute bytes, and its draw
// method passes them to draw_screen for a display kind, a cell width and a blink phase. The tests
// then compare the picture with the ROM font's dots or with the colours that the attributes call
// for.
constexpr std::uint8_t black = 0, blue = 1, grey = 7, yellow = 14, white = 15;

// A screen of 25 rows stored row by row, two bytes a cell: the character code, then its attribute.
struct Screen {
    int columns = 80;
    std::vector<std::uint8_t> cells;

    // Starts with grey spaces on black, so cells that a test doesn't put show only background.
    explicit Screen(int width = 80) : columns(width), cells(std::size_t(width) * 25 * 2) {
        for (std::size_t i = 0; i < cells.size(); i += 2) {
            cells[i] = 0x20;
            cells[i + 1] = 0x07;
        }
    }
    void put(int row, int column, std::uint8_t code, std::uint8_t attribute) {
        cells[(std::size_t(row) * columns + column) * 2] = code;
        cells[(std::size_t(row) * columns + column) * 2 + 1] = attribute;
    }
    // A refused screen is recorded as a test failure, but the picture is still returned, so the
    // calling test runs on.
    ScreenPicture draw(DisplayKind display, bool nine_dots = false, bool blink_visible = true) {
        ScreenPicture picture;
        std::string error;
        EXPECT_TRUE(
            draw_screen(cells, {columns, display, nine_dots}, blink_visible, picture, error))
            << error;
        return picture;
    }
};

// The cell's pixels against the font's dots: foreground where a dot is set, else background.
void expect_glyph(const ScreenPicture& picture, int left, int top, const RomFont& font,
                  std::uint8_t code, int dot_width, std::uint8_t foreground,
                  std::uint8_t background) {
    // Only the first eight dots are compared; a ninth is left to the calling test. With a
    // dot_width of 2, x runs from 0 to 15 and x / 2 names the dot.
    for (int line = 0; line < font.height; ++line)
        for (int x = 0; x < 8 * dot_width; ++x)
            ASSERT_EQ(picture.at(left + x, top + line),
                      font.dot(code, line, x / dot_width) ? foreground : background)
                << "line " << line << ", x " << x;
}

TEST(ScreenPicture, ColourCellsAreTheFontsDotsInTheirColours) {
    Screen screen;
    screen.put(1, 2, 'A', 0x1E);
    const ScreenPicture picture = screen.draw(DisplayKind::colour);
    EXPECT_EQ(picture.width, 640);
    EXPECT_EQ(picture.height, 400);
    // In 0x1E the low four bits are 14, yellow, and the high ones 1, blue. Row 1, column 2 puts
    // the cell's corner at x 16, y 16.
    expect_glyph(picture, 2 * 8, 1 * 16, vga_font, 'A', 1, yellow, blue);
    // The pixels just outside the cell, x 15 and x 24, must keep the black of their own cells,
    // which shows that the blue doesn't spill over.
    EXPECT_EQ(picture.at(2 * 8 - 1, 16 + 5), black);
    EXPECT_EQ(picture.at(3 * 8, 16 + 5), black);
}

TEST(ScreenPicture, NinthDotRepeatsTheEighthOnlyForLineDrawing) {
    struct Case {
        std::uint8_t code;
        int line;
        bool ninth_drawn;
    };
    // B2h is a shade with its eighth dot set on this line, but not a line-drawing character.
    const Case cases[] = {{0xC4, 7, true},   {0xC4, 6, false}, {0xDB, 0, true},
                          {0xDF, 15, false}, {0xB2, 0, false}, {0x41, 7, false}};
    for (const Case& c : cases) {
        // A blank ninth dot proves something only if the eighth is set, so this checks the font
        // first.
        if (c.code == 0xB2) {
            ASSERT_TRUE(vga_font.dot(c.code, c.line, 7));
        }
        Screen screen;
        screen.put(0, 0, c.code, 0x0F);
        const ScreenPicture picture = screen.draw(DisplayKind::colour, true);
        EXPECT_EQ(picture.width, 720);
        EXPECT_EQ(picture.at(8, c.line), c.ninth_drawn ? white : black)
            << "character " << int(c.code) << ", line " << c.line;
        // The eighth dot must follow the font in each case, whatever happens to the ninth beside
        // it.
        EXPECT_EQ(picture.at(7, c.line), vga_font.dot(c.code, c.line, 7) ? white : black);
    }
}

TEST(ScreenPicture, FortyColumnsDrawEveryDotTwiceAsWide) {
    Screen screen(40);
    screen.put(24, 39, 'A', 0x1E);
    const ScreenPicture eight = screen.draw(DisplayKind::colour);
    EXPECT_EQ(eight.width, 640);
    EXPECT_EQ(eight.height, 400);
    // The last cell of the screen: 39 * 16 = 624 and 24 * 16 = 384, so it ends exactly at the
    // picture's 640 by 400 corner.
    expect_glyph(eight, 39 * 16, 24 * 16, vga_font, 'A', 2, yellow, blue);

    screen.put(0, 0, 0xC4, 0x0F);
    const ScreenPicture nine = screen.draw(DisplayKind::colour, true);
    EXPECT_EQ(nine.width, 720);
    // Nine dots drawn twice as wide make a cell of 18 pixels. x 17 is the second half of the
    // repeated ninth dot, and x 18 already belongs to the blank cell beside it.
    EXPECT_EQ(nine.at(17, 7), white);
    EXPECT_EQ(nine.at(18, 7), black);
}

TEST(ScreenPicture, MonochromeShowsUnderlineReverseAndInvisible) {
    Screen screen;
    screen.put(0, 0, 'A', 0x01); // underlined
    screen.put(0, 1, 'A', 0x09); // bright, underlined
    screen.put(0, 2, 'A', 0x70); // reverse
    screen.put(0, 3, 'A', 0x00); // invisible
    screen.put(0, 4, 'A', 0x0F); // bright
    const ScreenPicture picture = screen.draw(DisplayKind::monochrome);
    EXPECT_EQ(picture.width, 720);
    EXPECT_EQ(picture.height, 350);
    for (int x = 0; x < 18; ++x)
        EXPECT_EQ(picture.at(x, 13), x < 9 ? grey : white) << x;
    for (int line = 0; line < 13; ++line)
        for (int dot = 0; dot < 9; ++dot) {
            const bool set = mda_font.dot('A', line, dot);
            ASSERT_EQ(picture.at(dot, line), set ? grey : black);
            ASSERT_EQ(picture.at(9 + dot, line), set ? white : black);
            ASSERT_EQ(picture.at(18 + dot, line), set ? black : grey);
            ASSERT_EQ(picture.at(27 + dot, line), black);
            ASSERT_EQ(picture.at(36 + dot, line), set ? white : black);
        }
    EXPECT_EQ(picture.at(18, 13), grey);
    EXPECT_EQ(picture.at(36, 13), black);
}

TEST(ScreenPicture, BlinkingCharactersShowOnlyInTheirVisiblePhase) {
    for (const DisplayKind display : {DisplayKind::colour, DisplayKind::monochrome}) {
        Screen screen;
        screen.put(0, 0, 0xDB, 0xCE); // blinking; yellow on red on the colour display
        screen.put(0, 1, 0xDB, 0x0F); // steady
        screen.put(0, 2, 'A', 0x81);  // blinking and underlined on the monochrome display
        const ScreenPicture visible = screen.draw(display, false, true);
        const ScreenPicture hidden = screen.draw(display, false, false);
        const int width = display == DisplayKind::colour ? 8 : 9;
        // In 0xCE the top bit is the blink, which leaves 4, red, as background and 14 as
        // foreground. The monochrome display shows the same cell as bright on black.
        const std::uint8_t background = display == DisplayKind::colour ? 4 : black;
        EXPECT_EQ(visible.at(0, 0), display == DisplayKind::colour ? yellow : white);
        EXPECT_EQ(hidden.at(0, 0), background);
        EXPECT_EQ(visible.at(width, 0), white);
        EXPECT_EQ(hidden.at(width, 0), white);
        if (display == DisplayKind::monochrome) {
            EXPECT_EQ(visible.at(2 * width + 4, 13), grey);
            EXPECT_EQ(hidden.at(2 * width + 4, 13), black);
        }
    }
}

TEST(ScreenPicture, RefusesScreensOfAnotherSize) {
    ScreenPicture picture;
    std::string error;
    const std::vector<std::uint8_t> eighty(80 * 25 * 2), short_screen(80 * 25 * 2 - 2);
    EXPECT_FALSE(draw_screen(eighty, {60, DisplayKind::colour, false}, true, picture, error));
    EXPECT_EQ(error, "the screen must be 40 or 80 columns wide");
    EXPECT_FALSE(draw_screen(short_screen, {80, DisplayKind::colour, false}, true, picture, error));
    EXPECT_EQ(error, "the screen must have 25 rows of 80 cells");
    // Too many cells are refused as well: 40 columns need 2000 bytes, and this screen has 4000.
    EXPECT_FALSE(draw_screen(eighty, {40, DisplayKind::colour, false}, true, picture, error));
}

} // namespace
} // namespace gbw
