#pragma once

#include <array>
#include <cstdint>

#include "formats/cell_look.hh"
#include "platform/machine.hh"

namespace gbw {

// Draws the active adapter's page into ncurses' screen: 25 rows at the top-left, each cell
// of a 40-column mode two terminal columns wide. Only the cells that changed since the last
// paint are drawn again, all of them after a change of adapter or mode, the notice or
// invalidate(). Needs a started Terminal.
class ScreenPainter {
  public:
    explicit ScreenPainter(ColourDepth depth);

    // Terminal columns the display takes: 80 cells, or 40 drawn twice as wide.
    static constexpr int shown_columns = 80;

    // Whether a terminal of this size can show the whole display.
    static bool fits(int lines, int columns) {
        return lines >= screen_rows && columns >= shown_columns;
    }

    void paint(const Machine& machine);
    // Shown in place of the design while the terminal is too small for it.
    void paint_notice(int lines, int columns);
    // The next paint draws every cell, as after a resize.
    void invalidate() { painted_valid_ = false; }

  private:
    struct Layout {
        AdapterKind kind;
        int mode;
        int columns;
        friend bool operator==(const Layout&, const Layout&) = default;
    };

    void mark_last_corner();
    void paint_cell(int r, int c, int cell_width, std::uint8_t character, std::uint8_t attribute,
                    DisplayKind kind);

    ColourDepth depth_;
    // The bytes of each cell as last drawn, laid out like the page.
    std::array<std::uint8_t, 2 * screen_rows * shown_columns> painted_{};
    Layout painted_layout_{};
    bool painted_valid_ = false;
};

} // namespace gbw
