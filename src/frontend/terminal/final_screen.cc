// SPDX-License-Identifier: MIT
#include "final_screen.hh"

#include <algorithm>
#include <optional>

#include "formats/cp437.hh"
#include "formats/utf8.hh"
#include "terminfo.hh"

namespace gbw {

// Redraws the program's last screen as one string for the terminal. After checking that the page
// holds every cell, it goes through the rows, cuts each at the terminal's width and sends a pen
// only where the look changes. What follows depends on the height: a whole screen ends with a move
// up to the cursor's row, a shortened one on the line below its rows.
std::string final_screen_text(const FinalScreen& screen, const TerminalCodes& codes, int width,
                              int height) {
    const int columns = screen.columns;
    if (columns <= 0 || screen.page.size() < static_cast<std::size_t>(screen_rows * columns * 2))
        return {};
    const int cell_width = terminal_cell_width(columns);
    const bool whole = height >= screen_rows;
    // On a terminal too short for the screen only the rows above the shell's line are kept.
    const int rows = whole ? screen_rows : std::clamp(screen.cursor_row, 0, screen_rows);
    const std::string& reset = codes.no_attributes;
    const std::string& erase_rest = codes.clear_to_end_of_line;
    const std::string cr = codes.carriage_return.empty() ? "\r" : codes.carriage_return;

    std::string out = cr;
    for (int r = 0; r < rows; ++r) {
        // Starts empty in each row, since the reset at the row's end undoes the pen; the first
        // cell therefore sends its own.
        std::optional<CellLook> current;
        int used = 0;
        for (int c = 0; c < columns && used + cell_width <= width; ++c) {
            const std::size_t offset = static_cast<std::size_t>(2 * (r * columns + c));
            const CellLook look = cell_look(screen.kind, screen.page[offset + 1]);
            if (look != current) {
                codes.append_pen(out, codes.pen_of(look));
                current = look;
            }
            const CellGlyphs glyphs = look.hidden
                                          ? CellGlyphs{U' ', U' '}
                                          : cp437_cell_glyphs(screen.page[offset], cell_width == 2);
            append_utf8(out, glyphs.first);
            if (cell_width == 2) append_utf8(out, glyphs.second);
            used += cell_width;
        }
        // Comes before the erase, which on some terminals fills with the current background.
        out += reset;
        // A full row leaves the cursor waiting to wrap, where erasing would take the last cell.
        if (used < width) out += erase_rest;
        // A whole screen gets no line feed after its last row, as that could scroll its top row
        // away.
        if (r + 1 < rows || !whole) out += cr + "\n";
    }
    if (whole) {
        // The cursor is on the last row now: with 25 rows and cursor_row 20 it goes up 4.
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
