// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "big_font.hh"
#include "figlet_layout.hh"
#include "tdf_font.hh"

namespace gbw {

// The cells big text is drawn on: row-major, two bytes a cell, character first, `stride`
// cells a row. Row r may be written up to row_widths[r] cells; the rest is outside.
struct Canvas {
    std::span<std::uint8_t> cells;
    int stride = 80;
    std::span<const int> row_widths;
};

struct BigTextStyle {
    std::uint8_t attribute = 0x07; // what block and outline fonts draw in
    int outline_style = 0;
};

enum class BigTextAlign { top, bottom };

// Where the next letter goes (0-based, and free to leave the canvas), the column the big text
// began at and the rows the current line takes so far.
struct BigTextPen {
    int row = 0;
    int column = 0;
    int left = 0;
    int line_height = 0;
    // A FIGlet font's line so far, and the column it began at.
    FigletLine figlet_line;
    int figlet_left = 0;
    // Where each line of a font written right to left ends, its first letter's right column
    // one before it; none: the first letter at the pen.
    std::optional<int> right_end = std::nullopt;
};

inline BigTextPen pen_at(int row, int column) {
    return {row, column, column, 0, {}, column, std::nullopt};
}

// The columns left free after each glyph: the spacing byte less one, 0 staying 0.
int glyph_gap(const TdfFont& font);

// Draws `character` at the pen, `drop` rows lower, and moves the pen past it; a space only
// moves the pen. A character the font lacks in both cases is skipped: false, nothing moved.
bool draw_letter(Canvas& canvas, const TdfFont& font, const BigTextStyle& style, BigTextPen& pen,
                 std::uint8_t character, int drop = 0);

// The pen below the tallest glyph of its line, at the column the big text began; a line
// without glyphs is as tall as the font.
void next_line(const TdfFont& font, BigTextPen& pen);

// Draws the text from the pen on, "\n" starting the next line. Bottom alignment puts the last
// row above the descenders of every glyph of a line on one baseline.
void draw_big_text(Canvas& canvas, const TdfFont& font, const BigTextStyle& style, BigTextPen& pen,
                   std::string_view text, BigTextAlign align = BigTextAlign::top);

// The same for a font of any kind. A FIGlet letter joins its line as the font lays lines out:
// its blank cells leave the design, its hardblanks are drawn blank.
bool draw_letter(Canvas& canvas, const BigFont& font, const BigTextStyle& style, BigTextPen& pen,
                 char32_t character);
void next_line(const BigFont& font, BigTextPen& pen);
void draw_big_text(Canvas& canvas, const BigFont& font, const BigTextStyle& style, BigTextPen& pen,
                   std::u32string_view text, BigTextAlign align = BigTextAlign::top);

} // namespace gbw
