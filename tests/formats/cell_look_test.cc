// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "formats/cell_look.hh"

namespace gbw {
namespace {

// These tests pin down how an attribute byte becomes a look and how the look's PC colours become
// terminal colour numbers. cell_look splits the byte by the rules of the display kind;
// terminal_colour then translates a colour for the depth that colour_depth picks, and
// bright_by_bold tells when brightness has to come from bold instead of the number.
TEST(CellLook, ColourAdapterShowsSixteenColoursAndBlink) {
    EXPECT_EQ(cell_look(DisplayKind::colour, 0x07), (CellLook{7, 0, false, false, false}));
    // The low four bits are the foreground and bits 4 to 6 the background: 0x1E is 14 on 1. Bit 7
    // is blinking, so 0xF4 has background 7, not 15.
    EXPECT_EQ(cell_look(DisplayKind::colour, 0x1E), (CellLook{14, 1, false, false, false}));
    EXPECT_EQ(cell_look(DisplayKind::colour, 0x8F), (CellLook{15, 0, true, false, false}));
    EXPECT_EQ(cell_look(DisplayKind::colour, 0xF4), (CellLook{4, 7, true, false, false}));
    EXPECT_EQ(cell_look(DisplayKind::colour, 0x01), (CellLook{1, 0, false, false, false}));
}

TEST(CellLook, MonochromeRules) {
    struct Case {
        std::uint8_t attribute;
        CellLook look;
    };
    // Bits 3 and 7 do not bring back a hidden cell, as 0x88 shows. Underlining needs low bits 1 on
    // background 0, so 0x11 has none, and 0x77 is not reversed as 0x70 is.
    const Case cases[] = {
        {0x00, {0, 0, false, false, true}},  {0x08, {0, 0, false, false, true}},
        {0x80, {0, 0, false, false, true}},  {0x88, {0, 0, false, false, true}},
        {0x70, {0, 7, false, false, false}}, {0xF0, {0, 7, true, false, false}},
        {0x01, {7, 0, false, true, false}},  {0x09, {15, 0, false, true, false}},
        {0x81, {7, 0, true, true, false}},   {0x11, {7, 0, false, false, false}},
        {0x07, {7, 0, false, false, false}}, {0x0F, {15, 0, false, false, false}},
        {0x8F, {15, 0, true, false, false}}, {0x1F, {15, 0, false, false, false}},
        {0x02, {7, 0, false, false, false}}, {0x77, {7, 0, false, false, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cell_look(DisplayKind::monochrome, c.attribute), c.look)
            << "attribute " << int(c.attribute);
}

TEST(CellLook, PaletteEntriesNearestThePcColours) {
    // Fixed entries of the 256-colour palette, which no theme changes.
    const int expected[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                              240, 63, 83, 87, 203, 207, 227, 231};
    // Colour 14, #FFFF55, gets 227 = 16 + 36 * 5 + 6 * 5 + 1, the cube entry with full red, full
    // green and the lowest blue above zero.
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(terminal_colour(c, ColourDepth::palette), expected[c]) << c;
}

TEST(CellLook, AnsiColoursTakeThePcOrder) {
    // The PC has blue in bit 0 and red in bit 2, ANSI the other way round: 1 becomes 4 and 3
    // becomes 6.
    const int eight[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(terminal_colour(c, ColourDepth::eight), eight[c]);
        EXPECT_EQ(terminal_colour(c + 8, ColourDepth::eight), eight[c]);
        EXPECT_EQ(terminal_colour(c + 8, ColourDepth::sixteen), eight[c] + 8);
        EXPECT_TRUE(bright_by_bold(c + 8, ColourDepth::eight));
        EXPECT_FALSE(bright_by_bold(c + 8, ColourDepth::sixteen));
    }
    EXPECT_EQ(colour_depth(256, 65536), ColourDepth::palette);
    EXPECT_EQ(colour_depth(16, 256), ColourDepth::sixteen);
    EXPECT_EQ(colour_depth(8, 64), ColourDepth::eight);
    // Both numbers limit the depth: 256 with just 64 falls back to eight.
    EXPECT_EQ(colour_depth(256, 64), ColourDepth::eight);
    EXPECT_EQ(colour_depth(0, 0), ColourDepth::none);
}

} // namespace
} // namespace gbw
