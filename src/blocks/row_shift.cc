#include "row_shift.hh"

#include <cstdint>
#include <optional>
#include <string>

#include "core/screen.hh"
#include "core/typing.hh"
#include "platform/pc_key.hh"
#include "prompt/command_prompt.hh"
#include "prompt/sounds.hh"

namespace gbw {

namespace {

// Through the pair its byte decomposes into, which composes back to the same byte.
void copy_cell(Editor& ed, Row from_row, Column from_column, Row to_row, Column to_column) {
    const char character = static_cast<char>(read_character(ed, from_row, from_column));
    const ColourPair pair = decompose_attribute(read_attribute(ed, from_row, from_column));
    write_text(ed, to_row, to_column, std::string_view(&character, 1), pair.foreground,
               pair.background);
}

void copy_row(Editor& ed, Row from, Row to, Column last) {
    for (Column x(1); x <= last; x += 1)
        copy_cell(ed, from, x, to, x);
}

void blank_cells(Editor& ed, Row row, Column first, int count) {
    write_blanks(ed, row, first, count);
}

void blank_rows(Editor& ed, Row first, Row last) {
    for (Row r = first; r <= last; r += 1)
        blank_cells(ed, r, Column(1), last_usable_column(ed, r).value);
}

int last_column(const Editor& ed, Row row) {
    return last_usable_column(ed, row).value;
}

// The count typed at the prompt, no digits counting as 1; nothing when the prompt was
// cancelled or the count lies outside 1 to `limit` (refused with the error buzz).
std::optional<int> ask_count(Editor& ed, IndicatorPair indicators, std::uint8_t key, int limit) {
    const Argument argument = ask_for_argument(ed, {indicators, false, key});
    if (!argument.accepted()) return std::nullopt;
    const std::uint64_t count = argument.has_digits() ? argument_value(argument) : 1;
    if (count < 1 || count > static_cast<std::uint64_t>(limit)) {
        error_buzz(ed);
        return std::nullopt;
    }
    return static_cast<int>(count);
}

} // namespace

void delete_rows_down_at(Editor& ed, Row row, int count) {
    const Column last = last_usable_column(ed, row);
    for (Row r = row - count; r >= 1; r -= 1)
        copy_row(ed, r, r + count, last);
    beep(ed);
    blank_rows(ed, Row(1), Row(count));
}

void delete_rows_up_at(Editor& ed, Row row, int count) {
    for (Row r = row + count; r <= screen_rows; r += 1)
        copy_row(ed, r, r - count, last_usable_column(ed, r));
    beep(ed);
    blank_rows(ed, Row(screen_rows + 1 - count), Row(screen_rows));
}

void insert_rows_up_at(Editor& ed, Row row, int count) {
    const Column last = last_usable_column(ed, row);
    for (Row r(count + 1); r <= row; r += 1)
        copy_row(ed, r, r - count, last);
    beep(ed);
    blank_rows(ed, row - count + 1, row);
}

void insert_rows_down_at(Editor& ed, Row row, int count) {
    for (Row r(screen_rows); r >= row + count; r -= 1)
        copy_row(ed, r - count, r, last_usable_column(ed, r));
    beep(ed);
    blank_rows(ed, row, row + count - 1);
}

void delete_cells_right_at(Editor& ed, Row row, Column column, int count) {
    for (Column x = column - count; x >= 1; x -= 1)
        copy_cell(ed, row, x, row, x + count);
    blank_cells(ed, row, Column(1), count);
}

void delete_cells_left_at(Editor& ed, Row row, Column column, int count) {
    const Column last = last_usable_column(ed, row);
    for (Column x = column + count; x <= last; x += 1)
        copy_cell(ed, row, x, row, x - count);
    blank_cells(ed, row, last - count + 1, count);
}

void insert_cells_left_at(Editor& ed, Row row, Column column, int count) {
    for (Column x(count + 1); x <= column; x += 1)
        copy_cell(ed, row, x, row, x - count);
    blank_cells(ed, row, column - count + 1, count);
}

void insert_cells_right_at(Editor& ed, Row row, Column column, int count) {
    for (Column x = last_usable_column(ed, row) - count; x >= column; x -= 1)
        copy_cell(ed, row, x, row, x + count);
    blank_cells(ed, row, column, count);
}

void delete_rows_down(Editor& ed) {
    const Row row = ed.cursor_row;
    const auto count = ask_count(ed, {down_arrow, 'D'}, scan::shift_f1, row.value - 1);
    if (!count) return;
    hide_cursor(ed);
    delete_rows_down_at(ed, row, *count);
}

void delete_rows_up(Editor& ed) {
    const Row row = ed.cursor_row;
    const auto count = ask_count(ed, {'D', up_arrow}, scan::shift_f2, screen_rows - row.value);
    if (!count) return;
    hide_cursor(ed);
    delete_rows_up_at(ed, row, *count);
}

void insert_rows_up(Editor& ed) {
    const Row row = ed.cursor_row;
    const auto count = ask_count(ed, {up_arrow, 'I'}, scan::shift_f3, row.value);
    if (!count) return;
    hide_cursor(ed);
    insert_rows_up_at(ed, row, *count);
    ed.cursor_column = Column(1);
}

void insert_rows_down(Editor& ed) {
    const Row row = ed.cursor_row;
    const auto count =
        ask_count(ed, {'I', down_arrow}, scan::shift_f4, screen_rows + 1 - row.value);
    if (!count) return;
    hide_cursor(ed);
    insert_rows_down_at(ed, row, *count);
    ed.cursor_column = Column(1);
}

void delete_cells_right(Editor& ed) {
    const Row row = ed.cursor_row;
    const Column column = ed.cursor_column;
    const auto count = ask_count(ed, {right_arrow, 'D'}, scan::shift_f5, column.value);
    if (!count) return;
    hide_cursor(ed);
    delete_cells_right_at(ed, row, column, *count);
}

void delete_cells_left(Editor& ed) {
    const Row row = ed.cursor_row;
    const Column column = ed.cursor_column;
    const auto count =
        ask_count(ed, {left_arrow, 'D'}, scan::shift_f6, last_column(ed, row) - column.value + 1);
    if (!count) return;
    hide_cursor(ed);
    delete_cells_left_at(ed, row, column, *count);
}

void insert_cells_left(Editor& ed) {
    const Row row = ed.cursor_row;
    const Column column = ed.cursor_column;
    const auto count = ask_count(ed, {'I', left_arrow}, scan::shift_f7, column.value);
    if (!count) return;
    hide_cursor(ed);
    insert_cells_left_at(ed, row, column, *count);
}

void insert_cells_right(Editor& ed) {
    const Row row = ed.cursor_row;
    const Column column = ed.cursor_column;
    const auto count =
        ask_count(ed, {'I', right_arrow}, scan::shift_f8, last_column(ed, row) - column.value + 1);
    if (!count) return;
    hide_cursor(ed);
    insert_cells_right_at(ed, row, column, *count);
}

} // namespace gbw
