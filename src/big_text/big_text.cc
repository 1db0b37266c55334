// SPDX-License-Identifier: MIT
#include "big_text.hh"

#include <algorithm>

namespace gbw {

namespace {

constexpr std::uint8_t space = ' ';
// Past this the pen stops: a canvas is far smaller, and the sums stay within int however long
// the text and however tall its glyphs (a glyph is at most 65,535 bytes).
constexpr int pen_limit = 1 << 20;

void move_pen(int& position, int by) {
    position = std::min(position + by, pen_limit);
}

// The rows of a glyph down to its last one that is no descender.
int body_rows(const Glyph& glyph) {
    for (auto r = glyph.rows.size(); r > 0; --r)
        if (!glyph.rows[r - 1].descender) return static_cast<int>(r);
    return 0;
}

void put(Canvas& canvas, int row, int column, std::uint8_t character, std::uint8_t attribute) {
    if (row < 0 || row >= static_cast<int>(canvas.row_widths.size())) return;
    if (column < 0 || column >= canvas.row_widths[static_cast<std::size_t>(row)]) return;
    const auto at = 2 * static_cast<std::size_t>(row * canvas.stride + column);
    if (at + 1 >= canvas.cells.size()) return;
    canvas.cells[at] = character;
    canvas.cells[at + 1] = attribute;
}

void draw_glyph(Canvas& canvas, const TdfFont& font, const BigTextStyle& style, const Glyph& glyph,
                int top, int left) {
    // Only the rows on the canvas: a glyph may be far taller than it.
    const auto rows = static_cast<int>(glyph.rows.size());
    const int canvas_rows = static_cast<int>(canvas.row_widths.size());
    for (int r = std::max(0, -top); r < rows && top + r < canvas_rows; ++r) {
        const auto& cells = glyph.rows[static_cast<std::size_t>(r)].cells;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            std::uint8_t character = cells[c].character;
            std::uint8_t attribute = style.attribute;
            if (font.type == FontType::outline) {
                if (character == outline_transparent) continue;
                character = outline_character(style.outline_style, character);
            } else if (font.type == FontType::colour) {
                attribute = cells[c].attribute;
            }
            put(canvas, top + r, left + static_cast<int>(c), character, attribute);
        }
    }
}

} // namespace

int glyph_gap(const TdfFont& font) {
    return std::max(0, font.spacing - 1);
}

bool draw_letter(Canvas& canvas, const TdfFont& font, const BigTextStyle& style, BigTextPen& pen,
                 std::uint8_t character, int drop) {
    if (character == space) {
        move_pen(pen.column, std::max(1, glyph_gap(font)));
        return true;
    }
    const Glyph* glyph = font.glyph_for(character);
    if (!glyph) return false;
    draw_glyph(canvas, font, style, *glyph, pen.row + drop, pen.column);
    move_pen(pen.column, glyph->width + glyph_gap(font));
    pen.line_height = std::max(pen.line_height, drop + static_cast<int>(glyph->rows.size()));
    return true;
}

void next_line(const TdfFont& font, BigTextPen& pen) {
    move_pen(pen.row, pen.line_height > 0 ? pen.line_height : font.height());
    pen.column = pen.left;
    pen.line_height = 0;
}

void draw_big_text(Canvas& canvas, const TdfFont& font, const BigTextStyle& style, BigTextPen& pen,
                   std::string_view text, BigTextAlign align) {
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        int baseline = 0;
        if (align == BigTextAlign::bottom)
            for (const char c : line)
                if (const Glyph* g = font.glyph_for(static_cast<std::uint8_t>(c)))
                    baseline = std::max(baseline, body_rows(*g));
        for (const char c : line) {
            const auto character = static_cast<std::uint8_t>(c);
            const Glyph* g = font.glyph_for(character);
            const int drop = align == BigTextAlign::bottom && g ? baseline - body_rows(*g) : 0;
            draw_letter(canvas, font, style, pen, character, drop);
        }
        if (end == text.size()) break;
        next_line(font, pen);
        start = end + 1;
    }
}

namespace {

// A FIGlet line that reaches this far past the canvas's edge changes nothing on it.
constexpr int figlet_line_beyond = 2;

// A FIGlet letter at the pen: the first of a line with its left column there, the next ones
// joining the line on the right, or on the left in a font written right to left.
bool draw_figlet_letter(Canvas& canvas, const FigletFont& font, const BigTextStyle& style,
                        BigTextPen& pen, char32_t character) {
    const std::optional<FigletGlyph> glyph = font.drawn_glyph(character);
    if (!glyph || glyph->width == 0) return false;
    const bool first = pen.figlet_line.empty();
    if (first)
        pen.figlet_left =
            font.right_to_left && pen.right_end ? *pen.right_end - glyph->width : pen.column;
    // Letters past the edge draw nothing, so the line need not grow there.
    const int reach = figlet_line_beyond * glyph->width;
    const bool on_canvas = font.right_to_left
                               ? pen.figlet_left >= -reach
                               : pen.figlet_left + pen.figlet_line.width() <= canvas.stride + reach;
    if (on_canvas) {
        const int before = pen.figlet_line.width();
        const FigletChange change = pen.figlet_line.add(font, *glyph);
        if (font.right_to_left && !first) pen.figlet_left -= pen.figlet_line.width() - before;
        const auto& rows = pen.figlet_line.rows();
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (int c = change.from; c < change.to; ++c) {
                const FigletCell cell = rows[r][static_cast<std::size_t>(c)];
                if (cell == ' ') continue;
                put(canvas, pen.row + static_cast<int>(r), pen.figlet_left + c,
                    cell == figlet_hardblank ? std::uint8_t{' '} : static_cast<std::uint8_t>(cell),
                    style.attribute);
            }
    }
    pen.column = font.right_to_left ? pen.figlet_left : pen.figlet_left + pen.figlet_line.width();
    pen.line_height = font.height;
    return true;
}

// A TheDraw font's character: the code of its glyph, or none.
std::uint8_t tdf_character(char32_t c) {
    return c < 0x80 ? static_cast<std::uint8_t>(c) : std::uint8_t{0};
}

} // namespace

bool draw_letter(Canvas& canvas, const BigFont& font, const BigTextStyle& style, BigTextPen& pen,
                 char32_t character) {
    if (const auto* figlet = std::get_if<FigletFont>(&font))
        return draw_figlet_letter(canvas, *figlet, style, pen, character);
    return draw_letter(canvas, std::get<TdfFont>(font), style, pen, tdf_character(character));
}

void next_line(const BigFont& font, BigTextPen& pen) {
    if (const auto* tdf = std::get_if<TdfFont>(&font)) {
        next_line(*tdf, pen);
        return;
    }
    move_pen(pen.row, big_font_height(font));
    pen.column = pen.left;
    pen.line_height = 0;
    pen.figlet_line = {};
}

void draw_big_text(Canvas& canvas, const BigFont& font, const BigTextStyle& style, BigTextPen& pen,
                   std::u32string_view text, BigTextAlign align) {
    if (const auto* tdf = std::get_if<TdfFont>(&font)) {
        std::string bytes;
        for (const char32_t c : text)
            bytes += c == '\n' ? '\n' : static_cast<char>(tdf_character(c));
        draw_big_text(canvas, *tdf, style, pen, bytes, align);
        return;
    }
    for (const char32_t c : text) {
        if (c == '\n')
            next_line(font, pen);
        else
            draw_letter(canvas, font, style, pen, c);
    }
}

} // namespace gbw
