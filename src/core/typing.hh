// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

#include "editor.hh"

namespace gbw {

inline constexpr std::uint8_t up_arrow = 24;
inline constexpr std::uint8_t down_arrow = 25;
inline constexpr std::uint8_t right_arrow = 26;
inline constexpr std::uint8_t left_arrow = 27;

// Typed by Ctrl-End, Ctrl-PgDn, Ctrl-Home and Ctrl-PgUp: the arrow of each cursor key.
inline constexpr std::array<std::uint8_t, 4> arrow_characters{right_arrow, down_arrow, left_arrow,
                                                              up_arrow};
// Typed by Alt-1 to Alt-9, Alt-0, Alt-minus and Alt-=; Alt-0 stores code 0, not a space.
inline constexpr std::array<std::uint8_t, 12> box_characters{218, 194, 191, 179, 197, 196,
                                                             192, 193, 217, 0,   195, 180};

// The code as a character in the current attribute, then one cell on; code 0 is a character
// like any other.
void type_code(Editor& ed, std::uint8_t code);
// The key code as a character in the current attribute, then one cell on.
void type_character(Editor& ed);
// Backspace: one column left within the row, and that cell becomes a blank cell.
void step_left_and_erase(Editor& ed);
// Tab and Shift-Tab: five columns right or left, wrapping within the row.
void tab_right(Editor& ed);
void tab_left(Editor& ed);
// Enter: column 1 of the next row, from row 25 to row 1.
void next_row(Editor& ed);
// Esc: blank cells from the cursor to the last usable column.
void erase_to_row_end(Editor& ed);
// Ctrl-L: the whole display blank, the cursor at row 1, column 1.
void clear_whole_screen(Editor& ed);
// F1: the character under the cursor takes the current attribute, then one cell on.
void recolour_cell(Editor& ed);
// The Ctrl-cursor and Alt-top-row keys: the arrow or box character their binding names.
void type_special_character(Editor& ed);

} // namespace gbw
