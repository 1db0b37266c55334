// SPDX-License-Identifier: MIT
#include "terminal_text.hh"

#include <array>
#include <cstring>
#include <optional>
#include <string_view>

#include "cp437.hh"
#include "utf8.hh"

namespace gbw {

namespace {

// Turns a screen into one string of glyphs and SGR sequences. The small helpers append SGR
// parameters, each led by its own semicolon, and add_style joins them into a complete sequence.
// terminal_text first prepares the pieces for all 256 byte values, then walks the cells twice,
// once to add up the size and once to copy. Both walks must yield the same pieces, as the copy
// does no bounds check.
void add(std::string& out, int n) {
    char digits[4];
    // Digits come out lowest first and are written back in reverse: 107 is stored as 7, 0, 1. The
    // buffer limits n to 0 to 9999, and the do loop lets 0 still give one digit.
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
        // Colours 8 to 15 use the bright codes, 60 higher: 12 gives 30 + 4 + 60 = 94 as foreground
        // and 104 as background.
        add(out, (background ? 40 : 30) + (n & 7) + (n >= 8 ? 60 : 0));
    }
}

// A full reset and then the look, as the editor's final screen writes it.
void add_style(std::string& out, const CellLook& look, ColourDepth depth) {
    // Starting from a reset makes each sequence complete in itself, so nothing of the previous
    // look lingers.
    out += "\x1B[0";
    if (depth == ColourDepth::none) {
        // Without colour, a bright foreground is shown as bold and any background but 0 as reverse
        // video.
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

namespace {

// A short run of bytes kept in place: an SGR or a cell's glyphs.
struct Piece {
    // Room for the longest SGR: with three-digit palette numbers and bold, blink and underline it
    // takes 28 bytes. set() would cut off anything beyond 40.
    std::array<char, 40> bytes{};
    std::uint8_t size = 0;
    void set(const std::string& text) {
        size = static_cast<std::uint8_t>(text.copy(bytes.data(), bytes.size()));
    }
};

} // namespace

std::string terminal_text(const Screen& screen, ColourDepth depth, bool looks) {
    const bool double_width = screen.columns == 40;
    // Each attribute's look, its SGR and each character's glyphs made once, not once a cell.
    std::array<CellLook, 256> look_of;
    std::array<Piece, 256> style_of;
    std::array<Piece, 256> glyphs_of;
    std::string text;
    // One index serves as attribute for the looks and as character code for the glyphs.
    for (int a = 0; a < 256; ++a) {
        look_of[a] = cell_look(screen.display, static_cast<std::uint8_t>(a));
        text.clear();
        add_style(text, look_of[a], depth);
        style_of[a].set(text);
        text.clear();
        const CellGlyphs g = cp437_cell_glyphs(static_cast<std::uint8_t>(a), double_width);
        append_utf8(text, g.first);
        if (double_width) append_utf8(text, g.second);
        glyphs_of[a].set(text);
    }
    Piece hidden;
    // A hidden cell must be as wide as a shown one, or the rest of its row would shift.
    hidden.set(double_width ? "  " : " ");
    const std::string_view row_end = looks ? "\x1B[0m\n" : "\n";
    // Each row's pieces once to count the bytes, and once to write them where they go.
    const auto each_piece = [&](auto&& take) {
        for (int r = 0; r < screen_rows; ++r) {
            const auto row = screen.row(r);
            // The row end resets the terminal's attributes, so each row has to state its first
            // look anew.
            const CellLook* current = nullptr;
            for (int c = 0; c < screen.columns; ++c) {
                const CellLook& look = look_of[row[2 * c + 1]];
                // Looks are compared, not attribute bytes: neighbours whose different attributes
                // look alike share one sequence.
                if (looks && (current == nullptr || look != *current)) {
                    take(style_of[row[2 * c + 1]]);
                    current = &look;
                }
                take(look.hidden ? hidden : glyphs_of[row[2 * c]]);
            }
            Piece end;
            end.set(std::string(row_end));
            take(end);
        }
    };
    std::size_t size = 0;
    each_piece([&](const Piece& p) { size += p.size; });
    std::string out(size, '\0');
    char* at = out.data();
    each_piece([&](const Piece& p) {
        // Pieces carry no terminator; their size alone says how much to copy.
        std::memcpy(at, p.bytes.data(), p.size);
        at += p.size;
    });
    return out;
}

} // namespace gbw
