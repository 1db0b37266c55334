// SPDX-License-Identifier: MIT
#include "row_shift.hh"

#include <cstdint>
#include <optional>
#include <string>

#include "core/screen_primitives.hh"
#include "core/typing.hh"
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

// The caller chooses `last`, as the two rows may differ in width.
void copy_row(Editor& ed, Row from, Row to, Column last) {
    for (Column x(1); x <= last; x += 1)
        copy_cell(ed, from, x, to, x);
}

void blank_rows(Editor& ed, Row first, Row last) {
    for (Row r = first; r <= last; r += 1)
        write_blanks(ed, r, Column(1), last_usable_column(ed, r).value);
}

// The count typed at the prompt, no digits counting as 1; nothing when the prompt was
// cancelled or the count lies outside 1 to `limit` (refused with the error buzz).
std::optional<int> ask_count(Editor& ed, IndicatorPair indicators, int limit) {
    const Argument argument = ask_for_argument(ed, {indicators});
    if (!argument.accepted()) return std::nullopt;
    // The count stays 64 bits wide until it has been checked against the limit, so a huge number
    // is refused and not cut down to a small one. A limit of 0 refuses every count, as
    // delete_rows_down does in row 1.
    const std::uint64_t count = argument.has_digits() ? argument_value(argument) : 1;
    if (count < 1 || count > static_cast<std::uint64_t>(limit)) {
        error_buzz(ed);
        return std::nullopt;
    }
    return static_cast<int>(count);
}

// Cells from the cursor to the end of its row.
int cells_from_cursor(const Editor& ed) {
    // Counts the cursor cell itself: 3 from column 78 of a row that ends at 80.
    return last_usable_column(ed).value - ed.cursor_column.value + 1;
}

// One of Shift-F1 to Shift-F8: the prompt's indicators, the largest count the cursor
// position allows, and the shift at the cursor.
struct ShiftCommand {
    IndicatorPair indicators;
    // The functions ending in _at do not check their count, so this limit is what keeps their rows
    // and columns on the screen.
    int (*limit)(const Editor& ed);
    void (*shift)(Editor& ed, int count);
    bool to_column_1; // the row insertions leave the cursor in column 1
};

// The limit is taken from the cursor before the prompt opens. The move to column 1 comes last,
// after the shift has read its place from the cursor.
void run_shift(Editor& ed, const ShiftCommand& command) {
    const auto count = ask_count(ed, command.indicators, command.limit(ed));
    if (!count) return;
    hide_cursor(ed);
    command.shift(ed, *count);
    if (command.to_column_1) ed.cursor_column = Column(1);
}

} // namespace

// "Down" is the way the remaining rows move. With row 10 and count 3, row 7 goes to 10, 6 to 9 and
// so on until 1 goes to 4, then rows 1 to 3 are blanked. Working from the bottom up reads each row
// before it is overwritten.
void delete_rows_down_at(Editor& ed, Row row, int count) {
    const Column last = last_usable_column(ed, row);
    for (Row r = row - count; r >= 1; r -= 1)
        copy_row(ed, r, r + count, last);
    beep(ed);
    blank_rows(ed, Row(1), Row(count));
}

// The rows below close the gap: with row 10 and count 3, row 13 goes to 10, 14 to 11 and so on,
// and the last 3 rows of the screen are blanked. This has to run from the top down, or rows would
// be overwritten before they are copied.
void delete_rows_up_at(Editor& ed, Row row, int count) {
    for (Row r = row + count; r <= screen_rows; r += 1)
        copy_row(ed, r, r - count, last_usable_column(ed, r));
    beep(ed);
    blank_rows(ed, Row(screen_rows + 1 - count), Row(screen_rows));
}

// Opens the gap above, ending at `row`: with row 10 and count 3, row 4 goes to 1, 5 to 2, up to 10
// to 7, then rows 8 to 10 are blanked. The top 3 rows are lost. A count equal to `row` copies
// nothing and blanks rows 1 to `row`.
void insert_rows_up_at(Editor& ed, Row row, int count) {
    const Column last = last_usable_column(ed, row);
    for (Row r(count + 1); r <= row; r += 1)
        copy_row(ed, r, r - count, last);
    beep(ed);
    blank_rows(ed, row - count + 1, row);
}

// Opens the gap from `row` downward: with row 10 and count 3, the last copy takes row 10 to 13,
// then rows 10 to 12 are blanked. The bottom rows are overwritten first and lost. Each copy uses
// the width of the row it writes to.
void insert_rows_down_at(Editor& ed, Row row, int count) {
    for (Row r(screen_rows); r >= row + count; r -= 1)
        copy_row(ed, r - count, r, last_usable_column(ed, r));
    beep(ed);
    blank_rows(ed, row, row + count - 1);
}

// With column 10 and count 3, cell 7 goes to 10, 6 to 9, down to 1 to 4, and cells 1 to 3 are
// blanked. Cells right of `column` stay where they are.
void delete_cells_right_at(Editor& ed, Row row, Column column, int count) {
    for (Column x = column - count; x >= 1; x -= 1)
        copy_cell(ed, row, x, row, x + count);
    write_blanks(ed, row, Column(1), count);
}

// With column 10, count 3 and a row that ends at 80, cell 13 goes to 10, up to 80 to 77, and cells
// 78 to 80 are blanked. centre_row calls this at column 1 to move its text left.
void delete_cells_left_at(Editor& ed, Row row, Column column, int count) {
    const Column last = last_usable_column(ed, row);
    for (Column x = column + count; x <= last; x += 1)
        copy_cell(ed, row, x, row, x - count);
    write_blanks(ed, row, last - count + 1, count);
}

// With column 10 and count 3, cell 4 goes to 1, up to 10 to 7, and cells 8 to 10 are blanked; what
// stood in cells 1 to 3 is lost.
void insert_cells_left_at(Editor& ed, Row row, Column column, int count) {
    for (Column x(count + 1); x <= column; x += 1)
        copy_cell(ed, row, x, row, x - count);
    write_blanks(ed, row, column - count + 1, count);
}

// Starts at the right end so that no cell is overwritten before it is copied. In a row that ends
// at 80, with column 10 and count 3, cell 77 goes to 80, down to 10 to 13, and cells 10 to 12 are
// blanked.
void insert_cells_right_at(Editor& ed, Row row, Column column, int count) {
    for (Column x = last_usable_column(ed, row) - count; x >= column; x -= 1)
        copy_cell(ed, row, x, row, x + count);
    write_blanks(ed, row, column, count);
}

namespace {

// At most the rows above the cursor, so the first row copied is row 1 or lower on the screen.
constexpr ShiftCommand delete_rows_down_command{
    {down_arrow, 'D', "delete rows: count?"},
    [](const Editor& ed) { return ed.cursor_row.value - 1; },
    [](Editor& ed, int n) { delete_rows_down_at(ed, ed.cursor_row, n); },
    false};
constexpr ShiftCommand delete_rows_up_command{
    {'D', up_arrow, "delete rows: count?"},
    [](const Editor& ed) { return screen_rows - ed.cursor_row.value; },
    [](Editor& ed, int n) { delete_rows_up_at(ed, ed.cursor_row, n); },
    false};
// The cursor row may be blanked too, so the limit is one more than for delete_rows_down.
constexpr ShiftCommand insert_rows_up_command{
    {up_arrow, 'I', "insert rows: count?"},
    [](const Editor& ed) { return ed.cursor_row.value; },
    [](Editor& ed, int n) { insert_rows_up_at(ed, ed.cursor_row, n); },
    true};
constexpr ShiftCommand insert_rows_down_command{
    {'I', down_arrow, "insert rows: count?"},
    [](const Editor& ed) { return screen_rows + 1 - ed.cursor_row.value; },
    [](Editor& ed, int n) { insert_rows_down_at(ed, ed.cursor_row, n); },
    true};
// The cursor cell counts, so from column 5 up to 5 cells can go, which blanks the row from column
// 1 to the cursor.
constexpr ShiftCommand delete_cells_right_command{
    {right_arrow, 'D', "delete cells: count?"},
    [](const Editor& ed) { return ed.cursor_column.value; },
    [](Editor& ed, int n) { delete_cells_right_at(ed, ed.cursor_row, ed.cursor_column, n); },
    false};
constexpr ShiftCommand delete_cells_left_command{
    {left_arrow, 'D', "delete cells: count?"},
    cells_from_cursor,
    [](Editor& ed, int n) { delete_cells_left_at(ed, ed.cursor_row, ed.cursor_column, n); },
    false};
constexpr ShiftCommand insert_cells_left_command{
    {'I', left_arrow, "insert cells: count?"},
    [](const Editor& ed) { return ed.cursor_column.value; },
    [](Editor& ed, int n) { insert_cells_left_at(ed, ed.cursor_row, ed.cursor_column, n); },
    false};
constexpr ShiftCommand insert_cells_right_command{
    {'I', right_arrow, "insert cells: count?"},
    cells_from_cursor,
    [](Editor& ed, int n) { insert_cells_right_at(ed, ed.cursor_row, ed.cursor_column, n); },
    false};

} // namespace

void delete_rows_down(Editor& ed) {
    run_shift(ed, delete_rows_down_command);
}

void delete_rows_up(Editor& ed) {
    run_shift(ed, delete_rows_up_command);
}

void insert_rows_up(Editor& ed) {
    run_shift(ed, insert_rows_up_command);
}

void insert_rows_down(Editor& ed) {
    run_shift(ed, insert_rows_down_command);
}

void delete_cells_right(Editor& ed) {
    run_shift(ed, delete_cells_right_command);
}

void delete_cells_left(Editor& ed) {
    run_shift(ed, delete_cells_left_command);
}

void insert_cells_left(Editor& ed) {
    run_shift(ed, insert_cells_left_command);
}

void insert_cells_right(Editor& ed) {
    run_shift(ed, insert_cells_right_command);
}

} // namespace gbw
