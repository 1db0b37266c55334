// SPDX-License-Identifier: MIT
#include "screen_primitives.hh"

#include <algorithm>
#include <string>

namespace gbw {

// Turns 1-based rows and columns into reads and writes of the active adapter's page, where a
// character byte is followed by its attribute byte. Text and blanks go through store_cell, while
// clear_screen walks the page itself. Two widths are in play: offsets and clipping use the
// adapter's columns, the work area uses the design width, so a 40-column design can stand on an
// 80-column page.
int display_columns(const Editor& ed) {
    return ed.machine.active_adapter().columns();
}

Column last_usable_column(const Editor& ed, Row row) {
    return Column(work_area_columns(row.value, ed.display.design_width));
}

Column last_usable_column(const Editor& ed) {
    return last_usable_column(ed, ed.cursor_row);
}

int cell_offset(const Editor& ed, Row row, Column column) {
    return 2 * ((row.value - 1) * display_columns(ed) + (column.value - 1));
}

// Compares the three stretches around the two skipped cells, two bytes each. At 80 columns and
// design width 80 they start at 3838 and 3998. `b` must be at least as long as `a`, and both are
// read at the current design width.
bool same_but_indicators(const Editor& ed, std::span<const std::uint8_t> a,
                         std::span<const std::uint8_t> b) {
    const Column indicator(ed.display.design_width);
    const auto top = static_cast<std::ptrdiff_t>(cell_offset(ed, first_indicator_row, indicator));
    const auto bottom = static_cast<std::ptrdiff_t>(cell_offset(ed, Row(screen_rows), indicator));
    const auto x = a.begin();
    const auto y = b.begin();
    return std::equal(x, x + top, y) && std::equal(x + top + 2, x + bottom, y + top + 2) &&
           std::equal(x + bottom + 2, a.end(), y + bottom + 2);
}

std::uint8_t read_character(const Editor& ed, Row row, Column column) {
    return ed.machine.read_page(cell_offset(ed, row, column));
}

std::uint8_t read_attribute(const Editor& ed, Row row, Column column) {
    return ed.machine.read_page(cell_offset(ed, row, column) + 1);
}

void write_text(Editor& ed, Row row, Column column, std::string_view text, int foreground,
                int background) {
    const std::uint8_t attribute = compose_attribute(foreground, background);
    const int columns = display_columns(ed);
    for (std::size_t i = 0; i < text.size() && column.value + static_cast<int>(i) <= columns; ++i)
        store_cell(ed, row, column + static_cast<int>(i), static_cast<std::uint8_t>(text[i]),
                   attribute);
}

// The shorter of the two lengths is copied; bytes of `page` beyond the adapter's memory keep their
// old values.
void read_page_image(const Editor& ed, std::span<std::uint8_t> page) {
    const auto memory = ed.machine.active_adapter().memory();
    const std::size_t length = page.size() < memory.size() ? page.size() : memory.size();
    std::copy_n(memory.begin(), length, page.begin());
}

void store_cell(Editor& ed, Row row, Column column, std::uint8_t character,
                std::uint8_t attribute) {
    // Without this check a bad column would land in another row: on 80 columns, column 81 of row 1
    // has offset 160, which is row 2, column 1.
    if (row < 1 || row > screen_rows || column < 1 || column > display_columns(ed)) return;
    const int offset = cell_offset(ed, row, column);
    ed.machine.write_page(offset, character);
    ed.machine.write_page(offset + 1, attribute);
}

void place_cursor(Editor& ed, Row row, Column column, bool visible) {
    ed.machine.set_cursor_position(row.value - 1, column.value - 1);
    ed.machine.set_cursor_visible(visible);
}

void hide_cursor(Editor& ed) {
    ed.machine.set_cursor_visible(false);
}

void show_cursor(Editor& ed) {
    ed.machine.set_cursor_visible(true);
}

void set_cursor_shape(Editor& ed, CursorShape shape) {
    ed.machine.set_cursor_shape(shape.first, shape.last);
}

void write_blanks(Editor& ed, Row row, Column column, int count) {
    // A negative count would turn into a huge length in the cast below.
    if (count < 1) return;
    write_text(ed, row, column, std::string(static_cast<std::size_t>(count), ' '),
               blank_colours.foreground, blank_colours.background);
}

void clear_screen(Editor& ed, ColourPair colours) {
    clear_screen(ed, colours.foreground, colours.background);
}

void clear_screen(Editor& ed, int foreground, int background) {
    const std::uint8_t attribute = compose_attribute(foreground, background);
    const int cells = screen_rows * display_columns(ed);
    for (int i = 0; i < cells; ++i) {
        ed.machine.write_page(2 * i, blank_character);
        ed.machine.write_page(2 * i + 1, attribute);
    }
}

void advance_cursor(Editor& ed) {
    ed.cursor_column += 1;
    // Tests for exactly one past the end, so the cursor must start inside the work area. At design
    // width 80, row 24 ends at column 79, and the next cell is row 25, column 1.
    if (ed.cursor_column == last_usable_column(ed, ed.cursor_row) + 1) {
        ed.cursor_column = Column(1);
        ed.cursor_row += 1;
    }
    if (ed.cursor_row == screen_rows + 1) ed.cursor_row = Row(1);
}

} // namespace gbw
