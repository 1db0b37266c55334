// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gbw {

// A cell of a FIGlet glyph: a code page 437 code, or the font's hardblank, which stops other
// letters moving closer and is drawn as a blank.
using FigletCell = std::uint16_t;
inline constexpr FigletCell figlet_hardblank = 0x100;
using FigletRow = std::vector<FigletCell>;

// A glyph as its font holds it.
struct FigletGlyph {
    int width = 0; // every row has this many cells
    int height = 0;
    std::span<const FigletCell> cells; // row by row

    std::span<const FigletCell> row(int r) const {
        const auto columns = static_cast<std::size_t>(width);
        return std::span(cells).subspan(static_cast<std::size_t>(r) * columns, columns);
    }
};

// How the letters of a line come together: each at its full width, moved left until they
// touch, or one column further where the touching cells smush into one.
enum class FigletLayout { full_width, fitting, smushing };

// The horizontal smushing rules, as the font's layout numbers them.
enum FigletRule : int {
    rule_equal = 1,
    rule_underscore = 2,
    rule_hierarchy = 4,
    rule_opposite_pair = 8,
    rule_big_x = 16,
    rule_hardblanks = 32,
};

// A font of the FIGlet kind (.flf), or of the TOIlet kind (.tlf: the same in UTF-8).
struct FigletFont {
    bool toilet = false;
    int height = 0;
    FigletLayout layout = FigletLayout::full_width;
    int rules = 0;              // none: universal smushing
    bool right_to_left = false; // each letter joins the line's left end
    // The first character code page 437 lacks in the glyphs of " " to "~" and the seven after
    // them; further glyphs that need one are left out.
    std::optional<char32_t> outside_cp437;

    // Where a glyph's cells begin in `cells`.
    struct Place {
        char32_t code = 0;
        int width = 0;
        std::size_t first = 0;
    };
    std::vector<Place> places; // one a character, in code order
    std::vector<FigletCell> cells;

    std::optional<FigletGlyph> glyph(char32_t character) const;
    // The glyph drawn for the character: its own, else the font's missing character (code 0)
    // when it has one.
    std::optional<FigletGlyph> drawn_glyph(char32_t character) const;
};

// The font, or why the bytes hold none.
struct FigletFile {
    std::optional<FigletFont> font;
    std::string problem;
};

// What a font is read for: to draw with, only to be described (its code-tagged characters
// beyond the required ones left unread), or only to be found (no glyph read).
enum class FontUse { drawn, described, found };

// Reads a font, unpacking it first when it is a ZIP archive (to at most `bound` bytes). Given
// `drawn`, the glyphs of only its characters and the missing character are kept, the font
// drawing that text and saying what code page 437 lacks as it would read whole.
FigletFile read_figlet(std::span<const std::uint8_t> bytes, std::size_t bound,
                       FontUse use = FontUse::drawn,
                       std::optional<std::u32string_view> drawn = std::nullopt);

} // namespace gbw
