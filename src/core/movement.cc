// SPDX-License-Identifier: MIT
#include "movement.hh"

#include "screen_primitives.hh"

namespace gbw {

namespace {

// Keeps the column inside rows 24 and 25 after a change of row.
void fit_column_to_row(Editor& ed) {
    if (ed.cursor_column == ed.display.design_width) ed.cursor_column = last_usable_column(ed);
}

bool on_word(const Editor& ed) {
    return is_word_character(read_character(ed, ed.cursor_row, ed.cursor_column));
}

// One cell back in reading order; false at the first cell of the work area.
bool step_back(Editor& ed) {
    ed.cursor_column -= 1;
    if (ed.cursor_column > 0) return true;
    if (ed.cursor_row == 1) {
        ed.cursor_column = Column(1);
        return false;
    }
    ed.cursor_row -= 1;
    ed.cursor_column = last_usable_column(ed);
    return true;
}

// One cell on in reading order; false at the last cell of the work area.
bool step_forward(Editor& ed) {
    ed.cursor_column += 1;
    if (ed.cursor_column <= last_usable_column(ed)) return true;
    if (ed.cursor_row == screen_rows) {
        ed.cursor_column = last_usable_column(ed);
        return false;
    }
    ed.cursor_row += 1;
    ed.cursor_column = Column(1);
    return true;
}

} // namespace

bool is_word_character(std::uint8_t code) {
    return word_characters.find(static_cast<char>(code)) != std::string_view::npos;
}

void cursor_up(Editor& ed) {
    ed.cursor_row -= 1;
    if (ed.cursor_row == 0) ed.cursor_row = Row(screen_rows);
    fit_column_to_row(ed);
}

void cursor_down(Editor& ed) {
    ed.cursor_row += 1;
    if (ed.cursor_row == screen_rows + 1) ed.cursor_row = Row(1);
    fit_column_to_row(ed);
}

void cursor_left(Editor& ed) {
    ed.cursor_column -= 1;
    if (ed.cursor_column == 0) ed.cursor_column = last_usable_column(ed);
}

void cursor_right(Editor& ed) {
    ed.cursor_column += 1;
    if (ed.cursor_column == last_usable_column(ed) + 1) ed.cursor_column = Column(1);
}

void cursor_to_quarter_column(Editor& ed) {
    ed.cursor_column = Column(ed.display.design_width / 4);
}

void cursor_to_three_quarter_column(Editor& ed) {
    ed.cursor_column = Column(ed.display.design_width * 3 / 4);
}

void cursor_to_row_6(Editor& ed) {
    ed.cursor_row = Row(6);
}

void cursor_to_row_18(Editor& ed) {
    ed.cursor_row = Row(18);
}

void cursor_to_column_1(Editor& ed) {
    ed.cursor_column = Column(1);
}

void cursor_to_row_1(Editor& ed) {
    ed.cursor_row = Row(1);
}

void previous_word(Editor& ed) {
    if (ed.cursor_row == 1 && ed.cursor_column == 1) return;
    hide_cursor(ed);
    while (on_word(ed))
        if (!step_back(ed)) return;
    while (!on_word(ed))
        if (!step_back(ed)) return;
    while (on_word(ed))
        if (!step_back(ed)) return;
    // The scan went back at least one cell, so this never leaves the work area.
    step_forward(ed);
}

void next_word(Editor& ed) {
    if (ed.cursor_row == screen_rows && ed.cursor_column == last_usable_column(ed, ed.cursor_row))
        return;
    hide_cursor(ed);
    while (on_word(ed))
        if (!step_forward(ed)) return;
    while (!on_word(ed))
        if (!step_forward(ed)) return;
}

} // namespace gbw
