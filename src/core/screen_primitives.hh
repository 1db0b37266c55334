// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "editor.hh"

namespace gbw {

// The screen primitives: the only way commands touch the display. Positions are 1-based.

// The blank cell, a space in these colours, is what every erase and fill writes.
inline constexpr ColourPair blank_colours{7, 0};
static_assert(compose_attribute(blank_colours.foreground, blank_colours.background) ==
              blank_attribute);

// Rows 24 and 25 hold the indicator cells at the design width.
inline constexpr Row first_indicator_row{24};
constexpr bool is_indicator_row(Row row) {
    return row >= first_indicator_row;
}

int display_columns(const Editor& ed);
// The design width on rows 1-23, one less on rows 24 and 25.
Column last_usable_column(const Editor& ed, Row row);
// The same for the cursor row.
Column last_usable_column(const Editor& ed);
// Offset of a cell's character byte in the page image.
int cell_offset(const Editor& ed, Row row, Column column);
// Whether page image `b` holds the bytes of `a`, the indicator cells aside: they are the
// command prompt's.
bool same_but_indicators(const Editor& ed, std::span<const std::uint8_t> a,
                         std::span<const std::uint8_t> b);

std::uint8_t read_character(const Editor& ed, Row row, Column column);
std::uint8_t read_attribute(const Editor& ed, Row row, Column column);
// Stores every byte of `text` as a character, in the composed attribute; nothing is a
// control code and nothing scrolls. Cells past the end of the row are not written.
void write_text(Editor& ed, Row row, Column column, std::string_view text, int foreground,
                int background);
// The page image from offset 0 of the active display, as many bytes as `page` holds.
void read_page_image(const Editor& ed, std::span<std::uint8_t> page);
void store_cell(Editor& ed, Row row, Column column, std::uint8_t character, std::uint8_t attribute);
void place_cursor(Editor& ed, Row row, Column column, bool visible);
void hide_cursor(Editor& ed);
// Shows the display cursor where it stands.
void show_cursor(Editor& ed);
void set_cursor_shape(Editor& ed, CursorShape shape);
// Blank cells over `count` columns of the row from `column` on.
void write_blanks(Editor& ed, Row row, Column column, int count);
void clear_screen(Editor& ed, int foreground, int background);
void clear_screen(Editor& ed, ColourPair colours);
// One cell on in reading order through the work area, from the last cell back to the first.
void advance_cursor(Editor& ed);

} // namespace gbw
