#include "screen_painter.hh"

#define NCURSES_NOMACROS
#include <curses.h>

#include <cstring>
#include <string_view>

#include "formats/cp437.hh"

namespace gbw {

namespace {

constexpr bool colours_by_bold(ColourDepth depth) {
    return depth == ColourDepth::eight || depth == ColourDepth::none;
}

// Pair 0 is light grey on black, the blank cell; the others follow from it.
short pair_of(int foreground, int background, ColourDepth depth) {
    const int fg = colours_by_bold(depth) ? foreground & 7 : foreground;
    return static_cast<short>((fg ^ 7) * 8 + background);
}

attr_t attributes_of(const CellLook& look, ColourDepth depth) {
    attr_t a = A_NORMAL;
    if (depth == ColourDepth::none) {
        if (look.foreground >= 8) a |= A_BOLD;
        if (look.background != 0) a |= A_REVERSE;
    } else if (bright_by_bold(look.foreground, depth)) {
        a |= A_BOLD;
    }
    if (look.blink) a |= A_BLINK;
    if (look.underline) a |= A_UNDERLINE;
    return a;
}

void put(int row, int column, char32_t glyph, attr_t attributes, short pair) {
    const wchar_t text[2] = {static_cast<wchar_t>(glyph), L'\0'};
    cchar_t cell;
    ::setcchar(&cell, text, attributes, pair, nullptr);
    ::mvwadd_wch(stdscr, row, column, &cell);
}

} // namespace

ScreenPainter::ScreenPainter(ColourDepth depth) : depth_(depth) {
    if (depth_ == ColourDepth::none) return;
    const int foregrounds = colours_by_bold(depth_) ? 8 : 16;
    ::assume_default_colors(terminal_colour(7, depth_), terminal_colour(0, depth_));
    for (int fg = 0; fg < foregrounds; ++fg)
        for (int bg = 0; bg < 8; ++bg) {
            const short pair = pair_of(fg, bg, depth_);
            if (pair != 0)
                ::init_pair(pair, static_cast<short>(terminal_colour(fg, depth_)),
                            static_cast<short>(terminal_colour(bg, depth_)));
        }
}

void ScreenPainter::paint(const Machine& machine) {
    const Adapter& adapter = machine.active_adapter();
    const int columns = adapter.columns();
    const int cell_width = columns == 40 ? 2 : 1;
    const auto memory = adapter.memory();
    const bool shown = !adapter.graphics();
    const DisplayKind kind = adapter.kind();
    const Layout layout{adapter.kind(), adapter.mode(), columns};
    const bool whole = !painted_valid_ || layout != painted_layout_;
    painted_layout_ = layout;
    painted_valid_ = true;
    if (whole) mark_last_corner();
    const std::size_t row_bytes = static_cast<std::size_t>(2 * columns);
    for (int r = 0; r < screen_rows; ++r) {
        const std::size_t row_start = r * row_bytes;
        if (!whole && shown &&
            std::memcmp(&painted_[row_start], &memory[row_start], row_bytes) == 0)
            continue;
        for (int c = 0; c < columns; ++c) {
            const std::size_t offset = row_start + static_cast<std::size_t>(2 * c);
            const std::uint8_t character = shown ? memory[offset] : blank_character;
            const std::uint8_t attribute = shown ? memory[offset + 1] : 0x00;
            if (!whole && painted_[offset] == character && painted_[offset + 1] == attribute)
                continue;
            painted_[offset] = character;
            painted_[offset + 1] = attribute;
            paint_cell(r, c, cell_width, character, attribute, kind);
        }
    }
}

void ScreenPainter::paint_cell(int r, int c, int cell_width, std::uint8_t character,
                               std::uint8_t attribute, DisplayKind kind) {
    const CellLook look = cell_look(kind, attribute);
    const attr_t attributes = attributes_of(look, depth_);
    const short pair =
        depth_ == ColourDepth::none ? 0 : pair_of(look.foreground, look.background, depth_);
    const CellGlyphs glyphs =
        look.hidden ? CellGlyphs{U' ', U' '} : cp437_cell_glyphs(character, cell_width == 2);
    put(r, c * cell_width, glyphs.first, attributes, pair);
    if (cell_width == 2) put(r, c * cell_width + 1, glyphs.second, attributes, pair);
}

// On every update ncurses looks for blank rows to clear from the bottom of the terminal up,
// reading both of its screens cell by cell, unless the last cell cannot be cleared: a blank
// marked protected (an attribute the terminals in use do not have, so nothing is sent for
// it) ends that search at once. Beside or below the design only, where nothing is drawn.
void ScreenPainter::mark_last_corner() {
    const int row = LINES - 1;
    const int column = COLS - 1;
    if (row < screen_rows && column < shown_columns) return;
    put(row, column, U' ', A_PROTECT, 0);
}

void ScreenPainter::paint_notice(int lines, int columns) {
    constexpr std::string_view notice =
        "GLYPHBOARDWRIGHT needs a terminal of at least 80 x 25 characters. Please enlarge it.";
    ::werase(stdscr);
    painted_valid_ = false;
    if (columns <= 0) return;
    int row = 0;
    for (std::size_t i = 0; i < notice.size() && row < lines; ++row) {
        const std::size_t take =
            std::min<std::size_t>(static_cast<std::size_t>(columns), notice.size() - i);
        ::mvwaddnstr(stdscr, row, 0, notice.data() + i, static_cast<int>(take));
        i += take;
    }
}

} // namespace gbw
