// SPDX-License-Identifier: MIT
#include "title_screen.hh"

#include <array>
#include <string>
#include <string_view>

#include "core/key_loop.hh"
#include "core/screen_primitives.hh"

namespace gbw {

namespace {

// Draws a full screen of two framed panels, waits for a key and clears the screen again. Each row
// is built from left to right: the caller holds a column, every run written moves it on, and
// closing the row fills the gap up to the right frame. Text with braces goes through one writer
// that turns them into colour changes, and its lengths are checked at compile time, so a line that
// is too long stops the build.
constexpr int normal = 7;
constexpr int blue = 9;
constexpr int bright = 15;
constexpr int blinking = 23;

// Everything is written in columns 1 to 79; column 80 is left blank.
constexpr int frame_right = 79;
// The frame takes columns 1 and 79, which leaves 79 - 2 = 77 columns, 2 to 78, for text.
constexpr int inner_width = frame_right - 2;

// A text row inside a frame. Words in braces are shown bright.
constexpr std::array<std::string_view, 12> notice_lines{
    " What you see is the design; commands answer with chirps, beeps and buzzes.",
    " {Alt-U} or {Alt-Backspace} takes the last change back, {Alt-R} does it again.",

    " {Ctrl-F2}, {Ctrl-F2} again, the screen number and {Enter} save the screen.",
    " {Ctrl-F1} the same way loads a screen; {*} gives up while you type the number.",
    " {Ctrl-F6} sets the prefix and suffix that file names are made of.",

    " {Alt-F1} to {Alt-F10} pick one of ten attributes for what you type;",
    " {Ctrl+Alt+F1} to {F10} redefine that attribute's colours.",
    " {F1} recolours the cell under the cursor.  {F9} turns the chirps off and on.",

    " {Ctrl-F3} {Ctrl-F4} the monochrome or colour display, {Ctrl-F5} 80 or 40 columns.",
    " {Alt-D} draws lines with the arrow keys, {Alt-F} frames the marked block.",
    " {Shift-F1} to {Shift-F8} delete and insert rows and cells, {F3} centres a row.",
    " {F10}, then {F10} again, quits.  Nothing is saved on the way out.",
};

constexpr std::string_view note =
    " Draw a text-mode screen cell by cell and keep it as a numbered screen file.";
constexpr std::string_view block_note =
    " {Alt-B} marks a block; {Alt-C} {Alt-X} {Alt-P} copy, cut, paste; {Alt-K} any code.";

// Braces only switch the colour and take no column, so they are not counted: "{F1} a" has a shown
// length of 4.
constexpr int shown_length(std::string_view line) {
    int length = 0;
    for (const char c : line)
        if (c != '{' && c != '}') ++length;
    return length;
}

// Covers the lines written with braces. Text that write_name_panel writes in separate runs is not
// measured here.
constexpr bool all_fit() {
    for (const std::string_view line : notice_lines)
        if (shown_length(line) > inner_width) return false;
    return shown_length(note) <= inner_width && shown_length(block_note) <= inner_width;
}
static_assert(all_fit(), "a line of the title screen runs into its frame");

// Moves the caller's column past the text, one column for each byte, so the next run starts where
// this one ended.
void write_run(Editor& ed, Row row, Column& column, std::string_view text, int foreground) {
    write_text(ed, row, column, text, foreground, 0);
    column += static_cast<int>(text.size());
}

void write_char(Editor& ed, Row row, Column& column, std::uint8_t character) {
    const char c = static_cast<char>(character);
    write_run(ed, row, column, std::string_view(&c, 1), normal);
}

// Fills up to and including `last`. The early return keeps the count from going below zero, which
// would turn into a huge string length.
void fill_to(Editor& ed, Row row, Column& column, int last, char c) {
    if (column > last) return;
    write_run(ed, row, column, std::string(last - column.value + 1, c), normal);
}

void write_rule(Editor& ed, int row, std::uint8_t left, std::uint8_t fill, std::uint8_t right) {
    Column column(1);
    write_char(ed, Row(row), column, left);
    fill_to(ed, Row(row), column, frame_right - 1, static_cast<char>(fill));
    write_char(ed, Row(row), column, right);
}

// Closes a framed text row: blanks up to the frame, then the frame.
void close_row(Editor& ed, Row row, Column& column, std::uint8_t side) {
    fill_to(ed, row, column, frame_right - 1, ' ');
    write_char(ed, row, column, side);
}

// Splits the line at its braces and writes the pieces between them, bright after an opening brace
// and normal after a closing one. Braces do not nest: any closing brace goes back to normal.
void write_marked_line(Editor& ed, int row, std::uint8_t side, std::string_view line) {
    Column column(1);
    write_char(ed, Row(row), column, side);
    int foreground = normal;
    std::size_t start = 0;
    // Runs one step past the end so that the last piece is written too. For "{*} gives", an empty
    // piece comes first, then "*" in bright, then " gives" in normal at the final step.
    for (std::size_t i = 0; i <= line.size(); ++i) {
        if (i < line.size() && line[i] != '{' && line[i] != '}') continue;
        write_run(ed, Row(row), column, line.substr(start, i - start), foreground);
        if (i < line.size()) foreground = line[i] == '{' ? bright : normal;
        start = i + 1;
    }
    close_row(ed, Row(row), column, side);
}

void write_name_panel(Editor& ed) {
    constexpr std::uint8_t side = 186;
    write_rule(ed, 1, 201, 205, 187);

    Column column(1);
    write_char(ed, Row(2), column, side);
    write_run(ed, Row(2), column, " Version 1.0", normal);
    // The version text ends at column 13, so 19 blanks fill columns 14 to 32 and the name starts
    // at column 33.
    fill_to(ed, Row(2), column, 32, ' ');
    write_run(ed, Row(2), column, "GLYPHBOARDWRIGHT", blue);
    close_row(ed, Row(2), column, side);

    write_rule(ed, 3, 204, 205, 185);

    column = Column(1);
    write_char(ed, Row(4), column, side);
    write_run(ed, Row(4), column, " ", normal);
    write_run(ed, Row(4), column, "Screen design aid", bright);
    write_run(ed, Row(4), column, ", part of the ", normal);
    write_run(ed, Row(4), column, "Quorvanta", bright);
    write_run(ed, Row(4), column, " program developement system.", normal);
    close_row(ed, Row(4), column, side);

    write_marked_line(ed, 5, side, note);
    write_marked_line(ed, 6, side, block_note);

    column = Column(1);
    write_char(ed, Row(7), column, side);
    write_run(ed, Row(7), column, " Press any key to continue", normal);
    write_run(ed, Row(7), column, "...", blinking);
    close_row(ed, Row(7), column, side);

    write_rule(ed, 8, 200, 205, 188);
}

void write_notice_panel(Editor& ed) {
    constexpr std::uint8_t side = 179;
    write_rule(ed, 9, 218, 196, 191);
    std::size_t next = 0;
    for (int row = 10; row <= 24; ++row) {
        // Of the 15 rows from 10 to 24, three are rules, which leaves exactly 12 for notice_lines.
        // Adding a line or moving a rule means changing the row numbers and the array size
        // together, or `next` runs out of step.
        if (row == 12 || row == 16 || row == 20) {
            write_rule(ed, row, 198, 205, 181);
        } else {
            write_marked_line(ed, row, side, notice_lines[next++]);
        }
    }
    write_rule(ed, 25, 192, 196, 217);
}

} // namespace

void show_title_screen(Editor& ed) {
    write_name_panel(ed);
    write_notice_panel(ed);
    hide_cursor(ed);
    // An empty key means no key came, and the panels are then left on the screen.
    if (wait_key(ed).empty()) return;
    clear_screen(ed, blank_colours);
}

} // namespace gbw
