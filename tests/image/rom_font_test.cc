// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "image/rom_font.hh"

namespace gbw {
namespace {

struct Glyph {
    const char* name;
    const RomFont& font;
    std::uint8_t code;
    std::array<std::uint8_t, 16> rows; // the ROM's bytes, bit 7 the leftmost dot
};

// Scan lines as the character ROMs hold them.
const Glyph rom_glyphs[] = {
    {"colour A",
     vga_font,
     0x41,
     {0, 0, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0xC6}},
    {"colour horizontal line", vga_font, 0xC4, {0, 0, 0, 0, 0, 0, 0, 0xFF}},
    {"colour vertical line",
     vga_font,
     0xB3,
     {0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18,
      0x18}},
    {"colour smiling face",
     vga_font,
     0x01,
     {0, 0, 0x7E, 0x81, 0xA5, 0x81, 0x81, 0xBD, 0x99, 0x81, 0x81, 0x7E}},
    {"monochrome A", mda_font, 0x41, {0, 0, 0x08, 0x1C, 0x36, 0x63, 0x63, 0x7F, 0x63, 0x63, 0x63}},
};

TEST(RomFont, GlyphsAreTheRomsScanLines) {
    for (const Glyph& glyph : rom_glyphs) {
        for (int line = 0; line < 16; ++line)
            EXPECT_EQ(glyph.font.rows[glyph.code][line] >> 8, glyph.rows[line])
                << glyph.name << ", line " << line;
    }
    EXPECT_EQ(vga_font.width, 8);
    EXPECT_EQ(vga_font.height, 16);
    EXPECT_EQ(mda_font.width, 9);
    EXPECT_EQ(mda_font.height, 14);
}

TEST(RomFont, BlanksAreBlank) {
    for (const RomFont* font : {&vga_font, &mda_font})
        for (std::uint8_t code : {0x00, 0x20, 0xFF})
            for (int line = 0; line < 16; ++line)
                EXPECT_EQ(font->rows[code][line], 0) << int(code) << ", line " << line;
}

// The ninth dot repeats the eighth for the line-drawing characters and is blank for the
// others; the first eight are the 8-dot font's but for the characters redrawn to fit 9 dots.
TEST(RomFont, NineDotCellsAreTheEightDotOnesWidened) {
    const std::set<int> redrawn{0x1D, '0', 'M',  'T',  'V',  'W',  'X',  'Y',  'Z',  'm', 'v',
                                'w',  'x', 0x91, 0x9B, 0x9D, 0x9E, 0xAB, 0xAC, 0xE8, 0xED};
    EXPECT_EQ(vga9_font.width, 9);
    EXPECT_EQ(vga9_font.height, 16);
    for (int code = 0; code < 256; ++code) {
        bool same = true;
        for (int line = 0; line < 16; ++line) {
            const auto c = std::uint8_t(code);
            ASSERT_EQ(vga9_font.dot(c, line, 8),
                      code >= 0xC0 && code <= 0xDF && vga9_font.dot(c, line, 7))
                << "character " << code << ", line " << line;
            same = same && (vga9_font.rows[c][line] & 0xFF00) == vga_font.rows[c][line];
        }
        EXPECT_EQ(same, !redrawn.contains(code)) << "character " << code;
    }
}

} // namespace
} // namespace gbw
