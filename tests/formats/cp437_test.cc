// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <set>

#include "formats/cp437.hh"

namespace gbw {
namespace {

// The tests check the tables that turn code page 437 bytes into Unicode glyphs, glyphs back into
// codes, and codes into the two halves of a glyph drawn two columns wide. A few anchors fix known
// positions, and loops over the codes then check what holds for the whole table: distinct glyphs,
// one column each, and a way back to the same code. The halves are grouped by what must continue
// in the right column.
TEST(Cp437, AnchorGlyphs) {
    const std::pair<int, char32_t> anchors[] = {
        {0, U' '},        {1, U'\u263A'},   {3, U'\u2665'},   {7, U'\u2022'},   {13, U'\u266A'},
        {24, U'\u2191'},  {27, U'\u2190'},  {32, U' '},       {65, U'A'},       {126, U'~'},
        {127, U'\u2302'}, {128, U'\u00C7'}, {130, U'\u00E9'}, {156, U'\u00A3'}, {176, U'\u2591'},
        {179, U'\u2502'}, {196, U'\u2500'}, {201, U'\u2554'}, {219, U'\u2588'}, {225, U'\u00DF'},
        {227, U'\u03C0'}, {254, U'\u25A0'}, {255, U' '},
    };
    for (const auto& [code, glyph] : anchors)
        EXPECT_EQ(cp437_glyph(static_cast<std::uint8_t>(code)), glyph) << "code " << code;
}

TEST(Cp437, GlyphsAreDistinctAndOneColumnWide) {
    // wcwidth follows the LC_CTYPE locale of the process, so without a UTF-8 one the widths below
    // would mean nothing.
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    std::set<char32_t> seen;
    for (int code = 1; code <= 254; ++code) {
        // Codes 0, 32 and 255 share the plain space; the loop's range leaves out the other two.
        if (code == 32) continue;
        const char32_t glyph = cp437_glyph(static_cast<std::uint8_t>(code));
        EXPECT_NE(glyph, U' ') << "code " << code;
        EXPECT_TRUE(seen.insert(glyph).second) << "code " << code << " repeats a glyph";
        EXPECT_EQ(::wcwidth(static_cast<wchar_t>(glyph)), 1) << "code " << code;
    }
}

TEST(Cp437, CodesOfGlyphs) {
    for (int code = 1; code <= 254; ++code) {
        if (code == 32) continue;
        EXPECT_EQ(cp437_code(cp437_glyph(static_cast<std::uint8_t>(code))), code)
            << "code " << code;
    }
    // Code 255 is drawn as a plain space but is found by the no-break space, so this pair does not
    // go round.
    EXPECT_EQ(cp437_code(U'\u00A0'), 255);
    EXPECT_FALSE(cp437_code(U'\u20AC').has_value());
    // Code 7 has a glyph, the bullet, yet the control character U+0007 is not taken for it.
    EXPECT_FALSE(cp437_code(U'\u0007').has_value());
}

TEST(Cp437, RightHalvesOfDoubledGlyphs) {
    // The right arm decides, not the rest of the piece: ╟ has a double upright but a single right
    // arm, so a single line goes on.
    const std::u32string single_right = U"─┌└├┬┴┼╟╨╥╙╓╫";
    const std::u32string double_right = U"═╔╚╠╦╩╬╞╧╤╘╒╪";
    const std::u32string no_right = U"│┤╡╢╖╕╣║╗╝╜╛┐┘";
    const std::u32string themselves = U"█▀▄░▒▓";
    std::set<int> named;
    const auto check = [&](const std::u32string& glyphs, auto expected) {
        for (const char32_t glyph : glyphs) {
            const auto code = cp437_code(glyph);
            // A failed ASSERT leaves just this lambda, before the empty code is read; the other
            // groups still run.
            ASSERT_TRUE(code.has_value()) << "glyph U+" << std::hex << int(glyph);
            SCOPED_TRACE(testing::Message() << "code " << int(*code));
            EXPECT_EQ(cp437_right_half(*code), expected(glyph));
            named.insert(*code);
        }
    };
    check(single_right, [](char32_t) { return U'\u2500'; });
    check(double_right, [](char32_t) { return U'\u2550'; });
    check(no_right, [](char32_t) { return U' '; });
    check(themselves, [](char32_t glyph) { return glyph; });
    check(U"▐", [](char32_t) { return U'\u2588'; });
    check(U"▌", [](char32_t) { return U' '; });
    // Every line and block piece of the code page is one of the above.
    for (int code = 0xB0; code <= 0xDF; ++code)
        EXPECT_TRUE(named.count(code)) << "code " << code;
    // Text, blanks and symbols outside the line and block range leave the right column empty.
    for (const int code : {0, 32, 65, 0xFE, 0xFF, 0x16, 0x7F, 0xE0})
        EXPECT_EQ(cp437_right_half(static_cast<std::uint8_t>(code)), U' ') << "code " << code;
}

TEST(Cp437, LeftHalvesOfDoubledGlyphs) {
    EXPECT_EQ(cp437_left_half(0xDD), U'\u2588'); // ▌ doubled fills the left column
    EXPECT_EQ(cp437_left_half(0xDE), U' ');      // ▐ doubled leaves it empty
    for (int code = 0; code < 256; ++code) {
        if (code == 0xDD || code == 0xDE) continue;
        const auto c = static_cast<std::uint8_t>(code);
        EXPECT_EQ(cp437_left_half(c), cp437_glyph(c)) << "code " << code;
    }
}

} // namespace
} // namespace gbw
