// SPDX-License-Identifier: MIT
#include "repetition.hh"

#include <cstdint>
#include <string>

#include "core/screen_primitives.hh"
#include "core/typing.hh"
#include "prompt/command_prompt.hh"
#include "prompt/sounds.hh"

namespace gbw {

namespace {

// The cursor cell as read before anything is written; the pair composes back to its byte.
struct Pattern {
    std::uint8_t character = 0;
    ColourPair pair;
};

Pattern read_pattern(const Editor& ed) {
    return {read_character(ed, ed.cursor_row, ed.cursor_column),
            decompose_attribute(read_attribute(ed, ed.cursor_row, ed.cursor_column))};
}

void write_pattern(Editor& ed, Row row, Column column, const Pattern& pattern, int count) {
    write_text(ed, row, column, std::string(count, static_cast<char>(pattern.character)),
               pattern.pair.foreground, pattern.pair.background);
}

// What F2, F5 and F6 do once the count is in.
void repeat_right_by(Editor& ed, const Argument& argument) {
    if (!argument.accepted()) return;
    const std::uint64_t count = argument_value(argument);
    // The cursor cell counts: in column 78 of a row that ends at 80 there is room for 3. A
    // negative room must be caught before the cast below, which would turn it into a huge number
    // and let large counts through.
    const int room = last_usable_column(ed, ed.cursor_row).value - ed.cursor_column.value + 1;
    if (room < 0 || count > static_cast<std::uint64_t>(room)) {
        error_buzz(ed);
        return;
    }
    // Read only once the count is accepted. For tilde_run and char127_run the cell by then holds
    // the marker that marker_run wrote.
    const Pattern pattern = read_pattern(ed);
    hide_cursor(ed);
    write_pattern(ed, ed.cursor_row, ed.cursor_column, pattern, static_cast<int>(count));
}

void repeat_vertically(Editor& ed, std::uint8_t arrow, std::string_view name, int step) {
    const Argument argument = ask_for_argument(ed, {{arrow, arrow, name}});
    if (!argument.accepted()) return;
    const std::uint64_t count = argument_value(argument);
    // The cursor row counts in both directions: from row 5 upward there are 5 rows, 5 to 1. The
    // check below keeps the loop between row 1 and screen_rows.
    const int room = step < 0 ? ed.cursor_row.value : screen_rows + 1 - ed.cursor_row.value;
    if (count < 1 || room < 1 || count > static_cast<std::uint64_t>(room)) {
        beep(ed);
        return;
    }
    const Pattern pattern = read_pattern(ed);
    hide_cursor(ed);
    Row row = ed.cursor_row;
    // A row too short to have the cursor's column is passed over but still uses up one of the
    // count.
    for (int i = 0; i < static_cast<int>(count); ++i, row += step)
        if (ed.cursor_column <= last_usable_column(ed, row))
            write_pattern(ed, row, ed.cursor_column, pattern, 1);
}

// The marker is written before the count is asked for, and nothing here takes it back: it stays
// when the prompt is cancelled or the count refused. The count includes this first marker, because
// the run starts on the cursor cell.
void marker_run(Editor& ed, std::uint8_t marker, IndicatorPair indicators) {
    write_text(ed, ed.cursor_row, ed.cursor_column, std::string(1, static_cast<char>(marker)),
               ed.current_foreground, ed.current_background);
    set_cursor_shape(ed, ed.display.block_cursor);
    place_cursor(ed, ed.cursor_row, ed.cursor_column, true);
    rising_chirp(ed);
    repeat_right_by(ed, collect_argument(ed, indicators));
}

} // namespace

void repeat_cell_right(Editor& ed) {
    repeat_right_by(ed, ask_for_argument(ed, {{right_arrow, right_arrow, "repeat right: count?"}}));
}

void repeat_cell_up(Editor& ed) {
    repeat_vertically(ed, up_arrow, "repeat up: count?", -1);
}

void repeat_cell_down(Editor& ed) {
    repeat_vertically(ed, down_arrow, "repeat down: count?", +1);
}

void tilde_run(Editor& ed) {
    marker_run(ed, '~', {'D', 'C', "run of ~: count?"});
}

void char127_run(Editor& ed) {
    marker_run(ed, 127, {'D', '#', "run of 127: count?"});
}

} // namespace gbw
