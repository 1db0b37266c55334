// SPDX-License-Identifier: MIT
#include "terminal_text.hh"

#include <array>
#include <optional>

#include "cp437.hh"
#include "utf8.hh"

namespace gbw {

namespace {

void add(std::string& out, int n) {
    char digits[4];
    int length = 0;
    do {
        digits[length++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    out += ';';
    while (length > 0)
        out += digits[--length];
}

void add_colour(std::string& out, int pc_colour, bool background, ColourDepth depth) {
    const int n = terminal_colour(pc_colour, depth);
    if (depth == ColourDepth::palette) {
        out += background ? ";48;5" : ";38;5";
        add(out, n);
    } else {
        add(out, (background ? 40 : 30) + (n & 7) + (n >= 8 ? 60 : 0));
    }
}

// A full reset and then the look, as the editor's final screen writes it.
void add_style(std::string& out, const CellLook& look, ColourDepth depth) {
    out += "\x1B[0";
    if (depth == ColourDepth::none) {
        if (look.foreground >= 8) out += ";1";
        if (look.background != 0) out += ";7";
    } else {
        add_colour(out, look.foreground, false, depth);
        add_colour(out, look.background, true, depth);
        if (bright_by_bold(look.foreground, depth)) out += ";1";
    }
    if (look.blink) out += ";5";
    if (look.underline) out += ";4";
    out += 'm';
}

} // namespace

std::string terminal_text(const Screen& screen, ColourDepth depth, bool looks) {
    std::string out;
    // Room for a change of colours and a glyph in every cell, so the text is made in one piece.
    out.reserve(std::size_t(screen_rows) * std::size_t(screen.columns) * 24);
    const bool double_width = screen.columns == 40;
    // Each attribute's look, its SGR and each character's glyphs made once, not once a cell.
    std::array<CellLook, 256> look_of;
    for (int a = 0; a < 256; ++a)
        look_of[a] = cell_look(screen.display, static_cast<std::uint8_t>(a));
    std::array<std::string, 256> style_of;
    std::array<std::string, 256> glyphs_of;
    std::string hidden;
    append_utf8(hidden, U' ');
    if (double_width) append_utf8(hidden, U' ');
    for (int r = 0; r < screen_rows; ++r) {
        const auto row = screen.row(r);
        std::optional<CellLook> current;
        for (int c = 0; c < screen.columns; ++c) {
            const std::uint8_t code = row[2 * c];
            const std::uint8_t attribute = row[2 * c + 1];
            const CellLook& look = look_of[attribute];
            if (looks && look != current) {
                std::string& style = style_of[attribute];
                if (style.empty()) add_style(style, look, depth);
                out += style;
                current = look;
            }
            if (look.hidden) {
                out += hidden;
                continue;
            }
            std::string& glyphs = glyphs_of[code];
            if (glyphs.empty()) {
                const CellGlyphs g = cp437_cell_glyphs(code, double_width);
                append_utf8(glyphs, g.first);
                if (double_width) append_utf8(glyphs, g.second);
            }
            out += glyphs;
        }
        out += looks ? "\x1B[0m\n" : "\n";
    }
    return out;
}

} // namespace gbw
