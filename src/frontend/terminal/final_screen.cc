#include "final_screen.hh"

#define NCURSES_NOMACROS
#include <curses.h>

#include <algorithm>
#include <optional>

#include "formats/cp437.hh"
#include "terminfo.hh"
#include "utf8.hh"

namespace gbw {

namespace {

std::string style(const CellLook& look, ColourDepth depth) {
    std::string s = capability("sgr0");
    if (depth == ColourDepth::none) {
        if (look.foreground >= 8) s += capability("bold");
        if (look.background != 0) s += capability("rev");
    } else {
        s += capability_with_number("setaf", terminal_colour(look.foreground, depth));
        s += capability_with_number("setab", terminal_colour(look.background, depth));
        if (bright_by_bold(look.foreground, depth)) s += capability("bold");
    }
    if (look.blink) s += capability("blink");
    if (look.underline) s += capability("smul");
    return s;
}

} // namespace

std::string final_screen_text(const FinalScreen& screen, ColourDepth depth, int width, int height) {
    const int columns = screen.columns;
    if (columns <= 0 || screen.page.size() < static_cast<std::size_t>(screen_rows * columns * 2))
        return {};
    const int cell_width = columns == 40 ? 2 : 1;
    const bool whole = height >= screen_rows;
    // On a terminal too short for the screen only the rows above the shell's line are kept.
    const int rows = whole ? screen_rows : std::clamp(screen.cursor_row, 0, screen_rows);
    const std::string reset = capability("sgr0");
    const std::string erase_rest = capability("el");
    std::string cr = capability("cr");
    if (cr.empty()) cr = "\r";

    std::string out = cr;
    for (int r = 0; r < rows; ++r) {
        std::optional<CellLook> current;
        int used = 0;
        for (int c = 0; c < columns && used + cell_width <= width; ++c) {
            const std::size_t offset = static_cast<std::size_t>(2 * (r * columns + c));
            const CellLook look = cell_look(screen.kind, screen.page[offset + 1]);
            if (look != current) {
                out += style(look, depth);
                current = look;
            }
            const CellGlyphs glyphs = look.hidden
                                          ? CellGlyphs{U' ', U' '}
                                          : cp437_cell_glyphs(screen.page[offset], cell_width == 2);
            append_utf8(out, glyphs.first);
            if (cell_width == 2) append_utf8(out, glyphs.second);
            used += cell_width;
        }
        out += reset;
        // A full row leaves the cursor waiting to wrap, where erasing would take the last cell.
        if (used < width) out += erase_rest;
        if (r + 1 < rows || !whole) out += cr + "\n";
    }
    if (whole) {
        const int up = rows - 1 - std::clamp(screen.cursor_row, 0, rows - 1);
        if (up > 0) {
            std::string move = capability_with_number("cuu", up);
            if (move.empty())
                for (int i = 0; i < up; ++i)
                    move += capability("cuu1");
            out += move;
        }
        out += cr;
    }
    return out;
}

} // namespace gbw
