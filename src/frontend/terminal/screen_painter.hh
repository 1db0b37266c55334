#pragma once

#include "formats/cell_look.hh"
#include "platform/machine.hh"

namespace gbw {

// Draws the active adapter's page into ncurses' screen: 25 rows at the top-left, each cell
// of a 40-column mode two terminal columns wide. Needs a started Terminal.
class ScreenPainter {
  public:
    explicit ScreenPainter(ColourDepth depth);

    // Whether a terminal of this size can show the whole display.
    static bool fits(int lines, int columns) { return lines >= screen_rows && columns >= 80; }

    void paint(const Machine& machine);
    // Shown in place of the design while the terminal is too small for it.
    void paint_notice(int lines, int columns);

  private:
    ColourDepth depth_;
};

} // namespace gbw
