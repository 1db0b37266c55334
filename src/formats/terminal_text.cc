// SPDX-License-Identifier: MIT
#include "terminal_text.hh"

#include <optional>

#include "cp437.hh"
#include "utf8.hh"

namespace gbw {

namespace {

void add(std::string& params, int n) {
    params += ';';
    params += std::to_string(n);
}

void add_colour(std::string& params, int pc_colour, bool background, ColourDepth depth) {
    const int n = terminal_colour(pc_colour, depth);
    if (depth == ColourDepth::palette) {
        add(params, background ? 48 : 38);
        add(params, 5);
        add(params, n);
    } else {
        add(params, (background ? 40 : 30) + (n & 7) + (n >= 8 ? 60 : 0));
    }
}

// A full reset and then the look, as the editor's final screen writes it.
std::string style(const CellLook& look, ColourDepth depth) {
    std::string params = "0";
    if (depth == ColourDepth::none) {
        if (look.foreground >= 8) add(params, 1);
        if (look.background != 0) add(params, 7);
    } else {
        add_colour(params, look.foreground, false, depth);
        add_colour(params, look.background, true, depth);
        if (bright_by_bold(look.foreground, depth)) add(params, 1);
    }
    if (look.blink) add(params, 5);
    if (look.underline) add(params, 4);
    return "\x1B[" + params + "m";
}

} // namespace

std::string terminal_text(const Screen& screen, ColourDepth depth, bool looks) {
    std::string out;
    const bool double_width = screen.columns == 40;
    for (int r = 0; r < screen_rows; ++r) {
        const auto row = screen.row(r);
        std::optional<CellLook> current;
        for (int c = 0; c < screen.columns; ++c) {
            const std::uint8_t code = row[2 * c];
            const CellLook look = cell_look(screen.display, row[2 * c + 1]);
            if (looks && look != current) {
                out += style(look, depth);
                current = look;
            }
            const CellGlyphs glyphs =
                look.hidden ? CellGlyphs{U' ', U' '} : cp437_cell_glyphs(code, double_width);
            append_utf8(out, glyphs.first);
            if (double_width) append_utf8(out, glyphs.second);
        }
        out += looks ? "\x1B[0m\n" : "\n";
    }
    return out;
}

} // namespace gbw
