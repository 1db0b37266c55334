// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

namespace gbw {

// The code page 437 glyph of a character code; 0, 32 and 255 are blanks.
char32_t cp437_glyph(std::uint8_t code);

// The character code whose glyph this is, empty when code page 437 has none. A no-break
// space is code 255, the blank the PC shows for it.
std::optional<std::uint8_t> cp437_code(char32_t glyph);

// What the right half of a glyph drawn twice as wide shows, as one more terminal column: the
// horizontal line of a line piece whose arm reaches the right edge, the glyph itself for the
// full and half-height blocks and the shades, a full block for the right-half block, and a
// blank for everything else.
char32_t cp437_right_half(std::uint8_t code);

// What the left half of such a glyph shows: the glyph itself, but a full block for the
// left-half block and a blank for the right-half block.
char32_t cp437_left_half(std::uint8_t code);

// What a cell shows in the terminal: its glyph, or both halves of it drawn twice as wide.
struct CellGlyphs {
    char32_t first;
    char32_t second; // only when doubled
};
inline CellGlyphs cp437_cell_glyphs(std::uint8_t code, bool doubled) {
    if (!doubled) return {cp437_glyph(code), U' '};
    return {cp437_left_half(code), cp437_right_half(code)};
}

} // namespace gbw
