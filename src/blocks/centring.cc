// SPDX-License-Identifier: MIT
#include "centring.hh"

#include <cstdint>

#include "core/screen_primitives.hh"
#include "prompt/sounds.hh"
#include "row_shift.hh"

namespace gbw {

namespace {

bool holds_text(const Editor& ed, Row row, Column column) {
    const std::uint8_t character = read_character(ed, row, column);
    return character != 0 && character != ' ';
}

} // namespace

void centre_row(Editor& ed) {
    rising_chirp(ed);
    falling_chirp(ed);
    hide_cursor(ed);
    const Row row = ed.cursor_row;
    const Column last = last_usable_column(ed, row);
    Column first(1);
    while (first <= last && !holds_text(ed, row, first))
        first += 1;
    if (first > last) return;
    Column final_text = last;
    // Needs no lower bound: the scan above stopped on a cell with text, so this one ends at
    // `first` at the latest.
    while (!holds_text(ed, row, final_text))
        final_text -= 1;
    const int length = final_text.value - first.value + 1;
    // With a last column of 80 and 10 characters of text, start is 40 + 1 - 5 = 36. Text found at
    // column 1 then has a distance of -35, so 35 cells are inserted before it.
    const int start = last.value / 2 + 1 - length / 2;
    const int distance = first.value - start;
    ed.cursor_column = Column(1);
    if (distance > 0) delete_cells_left_at(ed, row, Column(1), distance);
    if (distance < 0) insert_cells_right_at(ed, row, Column(1), -distance);
}

} // namespace gbw
