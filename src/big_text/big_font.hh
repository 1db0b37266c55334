// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "figlet_font.hh"
#include "tdf_font.hh"

namespace gbw {

// A font big text is drawn in: TheDraw's, or FIGlet's and TOIlet's.
using BigFont = std::variant<TdfFont, FigletFont>;

// "outline", "block", "colour", "FIGlet" or "TOIlet".
std::string_view big_font_type(const BigFont& font);
// The rows a line of the font takes at most.
int big_font_height(const BigFont& font);

// The character a key typed in the editor stands for: its code page 437 glyph.
char32_t typed_character(std::uint8_t code);

// Whether the font draws the character (a TheDraw font in either case, and its space always).
bool draws(const BigFont& font, char32_t character);

// The characters of the text the font cannot draw, each once, in the order they come; the
// line breaks are none of them.
std::u32string missing_characters(const BigFont& font, std::u32string_view text);

// The characters among "!" to "~" that the font draws, as a reader would say it:
// "all 94", "A-Z a-z 0-9 and 12 more", "A-Z ! ?", "a-m", "none".
std::string characters_held(const BigFont& font);

// The first character the font needs that code page 437 lacks, as "U+2596 ▖"; empty when it
// needs none.
std::string character_outside_cp437(const BigFont& font);

} // namespace gbw
