// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "formats/cell_look.hh"

namespace gbw {

// The attributes a cell is written in on a terminal; colours -1 where it shows none.
struct Pen {
    int foreground = -1;
    int background = -1;
    bool bold = false;
    bool reverse = false;
    bool blink = false;
    bool underline = false;
    friend bool operator==(const Pen&, const Pen&) = default;
};

// A 40-column page takes two terminal columns a cell, so that it is as wide as an 80-column one.
constexpr int terminal_cell_width(int page_columns) {
    return page_columns == 40 ? 2 : 1;
}

// The control sequences the program writes to the terminal, read once from its terminfo entry
// (without "$<...>" delays) so that painting needs neither terminfo nor a library in between.
// An empty string: the terminal lacks it.
struct TerminalCodes {
    ColourDepth depth = ColourDepth::none;
    std::string cursor_address; // cup, a template with the row and column to fill in
    std::string clear_screen, clear_to_end_of_line, carriage_return, cursor_left, cursor_right;
    std::string cursor_right_by; // cuf, a template with the columns to fill in
    std::string enter_alternate_screen, exit_alternate_screen;
    std::string hide_cursor, show_cursor, very_visible_cursor;
    std::string no_attributes, bold, reverse, blink, underline, default_colours;
    std::string wrap_off, wrap_on;
    // One blank inserted at the cursor (ich1 or ich), or insert mode on and off (smir, rmir).
    std::string insert_character, insert_on, insert_off;
    std::string keypad_on, keypad_off;
    std::string bell; // bel
    // sc and rc, where they are DECSC and DECRC, which keep the cursor's rendition with its
    // place: a cell drawn between them leaves the pen and the cursor as they were.
    std::string save_cursor, restore_cursor;
    // setaf and setab for each colour of the PC, as the colour depth shows it.
    std::array<std::string, 16> foreground;
    std::array<std::string, 8> background;
    bool wraps_at_margin = false;        // am
    bool wrap_waits_for_next = false;    // xenl: writing the last column leaves the cursor there
    bool erases_with_background = false; // bce
    bool has_cursor_style = false;       // Ss

    // The cursor to (row, column), both from 0.
    void append_move(std::string& out, int row, int column) const;
    // The cursor `columns` to the right on its row (cuf), where the terminal has that.
    void append_right(std::string& out, int columns) const;
    // How this terminal shows a cell's look: its colours, or bold and reverse without them,
    // and only the attributes the terminal can show.
    Pen pen_of(const CellLook& look) const;
    // The pen from the terminal's normal attributes on.
    void append_pen(std::string& out, const Pen& pen) const;
    // What sets one attribute or colour, joined into the SGR that `out` ends with where both
    // are one, so that a change of pen is one sequence.
    static void append_attribute(std::string& out, std::string_view code);

    // From the terminfo entry set up with setupterm().
    static TerminalCodes from_terminfo();
};

// The colour depth of the terminfo entry set up with setupterm(), as from_terminfo() finds it.
ColourDepth terminfo_colour_depth();

} // namespace gbw
