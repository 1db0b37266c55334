#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <set>

#include "formats/cp437.hh"

namespace gbw {
namespace {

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
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    std::set<char32_t> seen;
    for (int code = 1; code <= 254; ++code) {
        if (code == 32) continue;
        const char32_t glyph = cp437_glyph(static_cast<std::uint8_t>(code));
        EXPECT_NE(glyph, U' ') << "code " << code;
        EXPECT_TRUE(seen.insert(glyph).second) << "code " << code << " repeats a glyph";
        EXPECT_EQ(::wcwidth(static_cast<wchar_t>(glyph)), 1) << "code " << code;
    }
}

TEST(Cp437, CodesOfGlyphs) {
    for (int code = 1; code <= 254; ++code) {
        if (code != 32) {
            EXPECT_EQ(cp437_code(cp437_glyph(static_cast<std::uint8_t>(code))), code) << "code " << code;
        }
    }
    EXPECT_EQ(cp437_code(U'\u00A0'), 255);
    EXPECT_FALSE(cp437_code(U'\u20AC').has_value());
    EXPECT_FALSE(cp437_code(U'\u0007').has_value());
}

} // namespace
} // namespace gbw
