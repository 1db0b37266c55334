// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "formats/cp437_turns.hh"
#include "image/rom_font.hh"

namespace gbw {
namespace {

// How many separate strokes cross one edge of the glyph: none, one or two lines.
LineWeight strokes(const RomFont& font, std::uint8_t code, bool along_row, int at) {
    const int length = along_row ? font.width : font.height;
    int runs = 0;
    bool inside = false;
    for (int i = 0; i < length; ++i) {
        const bool dot = along_row ? font.dot(code, at, i) : font.dot(code, i, at);
        if (dot && !inside) ++runs;
        inside = dot;
    }
    EXPECT_LE(runs, 2);
    return static_cast<LineWeight>(runs);
}

// The character ROMs draw each piece: its arms are the strokes that reach its cell's edges.
TEST(LinePieces, ArmsAreThoseTheCharacterRomsDraw) {
    for (const RomFont* font : {&vga_font, &mda_font})
        for (int c = 179; c <= 218; ++c) {
            const auto code = static_cast<std::uint8_t>(c);
            SCOPED_TRACE(testing::Message() << "code " << c << ", font " << font->height);
            const LineArms drawn{
                strokes(*font, code, true, 0), strokes(*font, code, true, font->height - 1),
                strokes(*font, code, false, 0), strokes(*font, code, false, font->width - 1)};
            EXPECT_EQ(cp437_line_arms(code), drawn);
        }
}

} // namespace
} // namespace gbw
