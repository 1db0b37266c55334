// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/cell_look.hh"
#include "formats/cp437.hh"
#include "platform/machine.hh"
#include "status_line.hh"
#include "terminal_codes.hh"

namespace gbw {

// Turns the active adapter's page into terminal output: 25 rows at the top-left, each cell of
// a 40-column mode two terminal columns wide. It keeps what the terminal shows (the cells, the
// cursor, the attributes in force), so that only the cells that changed since the last paint
// are written, and a typed character costs its own bytes and no more; everything is written
// again after a change of adapter or mode, the notice or invalidate().
class ScreenPainter {
  public:
    explicit ScreenPainter(const TerminalCodes& codes) : codes_(codes) {}

    // Terminal columns the display takes: 80 cells, or 40 drawn twice as wide.
    static constexpr int shown_columns = 80;

    // Whether a terminal of this size can show the whole display.
    static bool fits(int lines, int columns) {
        return lines >= screen_rows && columns >= shown_columns;
    }

    // Appends to `out` what brings a terminal of lines x columns to show the page, where
    // `changes` holds every byte of it written since the last paint.
    void paint(const Machine& machine, Machine::PageChanges changes, int lines, int columns,
               std::string& out);
    // The status line on the terminal's row under the design, where it has one: the cells
    // that changed since it was last drawn. Nothing where the terminal has no such row.
    void paint_status(const StatusLine& line, int lines, int columns, std::string& out);
    // The status line erased, as the terminal is given back.
    void erase_status(std::string& out);
    // Shown in place of the design while the terminal is too small for it.
    void paint_notice(int lines, int columns, std::string& out);
    // The cursor shown at (row, column) of the terminal, as a block or an underline, or hidden.
    void place_cursor(bool visible, int row, int column, bool block, std::string& out);
    // The machine's cursor, on the cell it is on, in its shape.
    void place_cursor(const Machine& machine, std::string& out);
    // Nothing on the terminal is known any more (a resize): the next paint writes everything.
    void invalidate();
    // Whether a cursor shape was sent, which the terminal is to forget at the end.
    bool cursor_shape_sent() const { return shape_sent_; }

  private:
    struct Layout {
        DisplayKind kind;
        int mode;
        int columns;
        friend bool operator==(const Layout&, const Layout&) = default;
    };
    void use_pen(const Pen& pen, std::string& out);
    void move(int row, int column, std::string& out);
    void move_right(int row, int column, std::string& out) const;
    void put(int row, int column, char32_t glyph, int lines, int columns, std::string& out);
    bool put_by_inserting(int row, int column, char32_t glyph, std::string& out);
    void clear(int lines, int columns, std::string& out);
    void draw(int cell_width, int lines, int columns, std::string& out);
    struct Drawn;
    void draw_one(const Drawn& d, int cell_width, int lines, int columns, std::string& out);

    const TerminalCodes& codes_;
    // The bytes of each cell as last drawn, laid out like the page.
    std::array<std::uint8_t, 2 * screen_rows * shown_columns> painted_{};
    Layout painted_layout_{};
    bool painted_valid_ = false;
    // The status line as last drawn; none when the terminal does not show one.
    std::optional<StatusLine> painted_status_;
    // The machine's highlight as last drawn.
    std::optional<Highlight> painted_highlight_;
    // Where the terminal's cursor is; -1 when not known (after the last column, at the start).
    int row_ = -1;
    int column_ = -1;
    // The attributes in force on the terminal.
    std::optional<Pen> pen_;
    // The terminal's cell left of its bottom-right one, as last written.
    struct Written {
        char32_t glyph = U' ';
        Pen pen;
    };
    Written before_last_;
    // The cells a paint draws (their pens as pen_key() makes them), and the order it draws them
    // in (a sort key above an index).
    struct Drawn {
        std::uint16_t pen;
        std::uint8_t row;
        std::uint8_t column;
        char32_t first, second;
    };
    std::vector<Drawn> drawn_;
    std::vector<std::uint32_t> order_;
    std::size_t pen_changes_ = 0;
    // Fewer cells than this are drawn in their places' order without a trial of the other.
    static constexpr std::size_t pen_by_pen_least = 64;
    std::optional<bool> cursor_visible_;
    bool cursor_block_ = false;
    bool shape_sent_ = false;
};

} // namespace gbw
