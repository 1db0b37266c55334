// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace gbw {

// Fonts of big letters drawn in cells, as the art scene keeps them in .tdf files.
enum class FontType { outline = 0, block = 1, colour = 2 };

// One cell of a glyph as the font gives it; the attribute counts in colour fonts only.
struct GlyphCell {
    std::uint8_t character = ' ';
    std::uint8_t attribute = 0;
};

struct GlyphRow {
    std::vector<GlyphCell> cells;
    bool descender = false; // below the line the letters stand on
};

struct Glyph {
    int width = 0;  // as the font states it: the columns the letter takes
    int height = 0; // as stated; the rows drawn are those the font holds
    std::vector<GlyphRow> rows;
};

// The characters a font can hold: "!" to "~".
inline constexpr std::uint8_t first_font_character = '!';
inline constexpr std::uint8_t last_font_character = '~';
inline constexpr int font_characters = last_font_character - first_font_character + 1;

struct TdfFont {
    std::string name;
    FontType type = FontType::block;
    int spacing = 0;
    std::vector<Glyph> glyphs;                      // characters sharing one offset share one glyph
    std::array<int, font_characters> glyph_index{}; // into glyphs; -1 for none

    const Glyph* own_glyph(std::uint8_t character) const;
    // The glyph drawn for `character`: its own, else the other case's; null when neither.
    const Glyph* glyph_for(std::uint8_t character) const;
    // The tallest glyph's stated height.
    int height() const;
};

// The fonts of a file up to the first that is malformed; `problem` says why the reading
// stopped early, or why the file holds no font at all.
struct TdfFile {
    std::vector<TdfFont> fonts;
    std::string problem;
};

TdfFile read_tdf(std::span<const std::uint8_t> file);

std::string_view font_type_name(FontType type);

// Outline fonts draw the letters A-N as line pieces of one of these styles (O-R blanks that
// overwrite) and leave their "@" cells transparent.
inline constexpr int outline_styles = 19;
inline constexpr std::uint8_t outline_transparent = '@';
// The character an outline glyph's cell shows in `style`; other characters stand for
// themselves.
std::uint8_t outline_character(int style, std::uint8_t letter);

} // namespace gbw
