// SPDX-License-Identifier: MIT
#include "typing.hh"

#include <string>
#include <string_view>

#include "screen_primitives.hh"

namespace gbw {

// Carries out the typing and erasing keys on the editing cursor: characters pass through
// type_code, which writes in the current colours and then advances, while the other keys move
// within the work area or write blanks.
void type_code(Editor& ed, std::uint8_t code) {
    const char c = static_cast<char>(code);
    write_text(ed, ed.cursor_row, ed.cursor_column, std::string_view(&c, 1), ed.current_foreground,
               ed.current_background);
    advance_cursor(ed);
}

void type_character(Editor& ed) {
    type_code(ed, ed.key_code);
}

void step_left_and_erase(Editor& ed) {
    ed.cursor_column -= 1;
    // Wraps within the same row, so from column 1 of row 24 at design width 80 the cell erased is
    // column 79.
    if (ed.cursor_column == 0) ed.cursor_column = last_usable_column(ed);
    write_blanks(ed, ed.cursor_row, ed.cursor_column, 1);
}

void tab_right(Editor& ed) {
    ed.cursor_column += 5;
    const Column last = last_usable_column(ed);
    // Column 78 of an 80-column row goes to 83, then to 3.
    if (ed.cursor_column > last) ed.cursor_column -= last.value;
}

void tab_left(Editor& ed) {
    ed.cursor_column -= 5;
    if (ed.cursor_column < 1) ed.cursor_column += last_usable_column(ed).value;
}

void next_row(Editor& ed) {
    ed.cursor_row += 1;
    if (ed.cursor_row == screen_rows + 1) ed.cursor_row = Row(1);
    ed.cursor_column = Column(1);
}

void erase_to_row_end(Editor& ed) {
    // Both ends count: at the last usable column this gives 1.
    const int count = last_usable_column(ed).value - ed.cursor_column.value + 1;
    write_blanks(ed, ed.cursor_row, ed.cursor_column, count);
}

void clear_whole_screen(Editor& ed) {
    clear_screen(ed, blank_colours);
    ed.cursor_row = Row(1);
    ed.cursor_column = Column(1);
}

void recolour_cell(Editor& ed) {
    hide_cursor(ed);
    type_code(ed, read_character(ed, ed.cursor_row, ed.cursor_column));
}

void type_special_character(Editor& ed) {
    // The key loop has set the parameter from the binding before the command runs.
    type_code(ed, static_cast<std::uint8_t>(ed.key_parameter));
}

} // namespace gbw
