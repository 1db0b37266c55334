// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

#include "editor.hh"

namespace gbw {

// The characters that make up a word; every other code is a gap.
inline constexpr std::string_view word_characters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890";

bool is_word_character(std::uint8_t code);

// The arrow keys: one row or column on, wrapping; rows 24 and 25 pull the design's last
// column one to the left.
void cursor_up(Editor& ed);
void cursor_down(Editor& ed);
void cursor_left(Editor& ed);
void cursor_right(Editor& ed);
// Home and End: one quarter and three quarters of the design width across.
void cursor_to_quarter_column(Editor& ed);
void cursor_to_three_quarter_column(Editor& ed);
// PgUp, PgDn, Ins, Del.
void cursor_to_row_6(Editor& ed);
void cursor_to_row_18(Editor& ed);
void cursor_to_column_1(Editor& ed);
void cursor_to_row_1(Editor& ed);
// Ctrl-Left and Ctrl-Right: by words through the work area, across row ends.
void previous_word(Editor& ed);
void next_word(Editor& ed);

} // namespace gbw
