// SPDX-License-Identifier: MIT
#include "display_setup.hh"

#include <string_view>

#include "core/key_loop.hh"
#include "core/screen_primitives.hh"
#include "prompt/sounds.hh"
#include "title_screen.hh"

namespace gbw {

namespace {

// Asks which displays are installed, then switches between them and between the 40 and 80 column
// design widths. A selection checks that the display is installed, sets the equipment byte, runs
// the video modes and ends in the title screen or a column adjustment. The shared state is
// ed.display, whose design width must be set before set_up_display reads it. restore_display takes
// the same path without the sounds or the final step.
constexpr std::string_view question =
    "What monitors do you have installed? (M=monochrome, C=color, B=both)...";

// Polls for itself instead of calling wait_key, so that the question is written afresh after every
// wait. The empty text means the machine has halted.
KeyText ask_until_key(Editor& ed) {
    for (;;) {
        write_text(ed, Row(1), Column(1), question, blank_colours.foreground,
                   blank_colours.background);
        place_cursor(ed, Row(2), Column(1), true);
        if (ed.machine.halted()) return {};
        const KeyText key = read_key(ed);
        if (!key.empty()) return key;
        ed.machine.host().wait_for_input();
    }
}

void finish_selection(Editor& ed) {
    if (ed.first_start) {
        show_title_screen(ed);
    } else {
        column_adjustment(ed);
    }
}

} // namespace

void display_question(Editor& ed) {
    DisplayState& display = ed.display;
    display.monochrome_installed = false;
    display.colour_installed = false;
    for (;;) {
        const KeyText key = ask_until_key(ed);
        // On a halt both displays stay marked as not installed and no mode is set.
        if (key.empty()) return;
        // An extended key's scan code could equal a letter's code; 0 matches none of the answers,
        // so such a key beeps and the question is asked again.
        const char answer = key.is_extended() ? 0 : static_cast<char>(key.code());
        if (answer == 'M' || answer == 'm') {
            display.monochrome_installed = true;
            display.active = DisplayKind::monochrome;
        } else if (answer == 'C' || answer == 'c') {
            display.colour_installed = true;
            display.active = DisplayKind::colour;
        } else if (answer == 'B' || answer == 'b') {
            display.monochrome_installed = true;
            display.colour_installed = true;
            display.active = DisplayKind::monochrome;
        } else {
            beep(ed);
            continue;
        }
        break;
    }
    display.design_width = 80;
    // Must be set before the selection below, where finish_selection reads it to choose the title
    // screen.
    ed.first_start = true;
    if (display.active == DisplayKind::monochrome) {
        select_monochrome_display(ed);
    } else {
        select_colour_display(ed);
    }
}

void select_monochrome_display(Editor& ed) {
    if (!ed.display.monochrome_installed) {
        error_buzz(ed);
        return;
    }
    // Comes before set_up_display, so that the mode changes there run with the equipment byte
    // already naming the new display.
    select_adapter(ed, DisplayKind::monochrome);
    beep(ed);
    set_up_display(ed, DisplayKind::monochrome);
    finish_selection(ed);
}

void select_colour_display(Editor& ed) {
    if (!ed.display.colour_installed) {
        error_buzz(ed);
        return;
    }
    select_adapter(ed, DisplayKind::colour);
    beep(ed);
    set_up_display(ed, DisplayKind::colour);
    finish_selection(ed);
}

void select_adapter(Editor& ed, DisplayKind display) {
    const std::uint8_t video =
        display == DisplayKind::monochrome ? equipment::monochrome : equipment::colour_40_columns;
    ed.machine.set_equipment_byte(equipment::with_video(ed.machine.equipment_byte(), video));
}

void set_up_display(Editor& ed, DisplayKind display) {
    DisplayState& state = ed.display;
    state.active = display;
    if (display == DisplayKind::monochrome) {
        // Text mode, then 40 columns, then 80: the monochrome adapter lands in its own mode
        // each time.
        ed.machine.set_video_mode(video_mode::monochrome_text);
        ed.machine.set_video_mode(video_mode::colour_40_columns);
        ed.machine.set_video_mode(video_mode::colour_80_columns);
        state.normal_cursor = monochrome_cursors.normal;
        state.block_cursor = monochrome_cursors.block;
        place_cursor(ed, Row(1), Column(1), true);
        set_cursor_shape(ed, state.normal_cursor);
        return;
    }
    // Ends in 40 columns unless the design width is 80, which takes one more mode change.
    ed.machine.set_video_mode(video_mode::colour_graphics);
    ed.machine.set_video_mode(video_mode::colour_40_columns);
    place_cursor(ed, Row(1), Column(1), true);
    set_cursor_shape(ed, colour_cursors.normal);
    // The editing cursor's column is reset here, on the colour display alone; its row is kept.
    ed.cursor_column = Column(1);
    if (state.design_width == 80) ed.machine.set_video_mode(video_mode::colour_80_columns);
    state.normal_cursor = colour_cursors.normal;
    state.block_cursor = colour_cursors.block;
}

void width_toggle(Editor& ed) {
    DisplayState& display = ed.display;
    // Swaps the two widths: 120 - 80 = 40 and 120 - 40 = 80.
    display.design_width = 120 - display.design_width;
    beep(ed);
    // The monochrome display stays in its 80-column mode, where just the work area narrows.
    if (display.active == DisplayKind::colour)
        ed.machine.set_video_mode(display.design_width == 80 ? video_mode::colour_80_columns
                                                             : video_mode::colour_40_columns);
    column_adjustment(ed);
}

void restore_display(Editor& ed, DisplayKind display, int design_width) {
    const bool other_display = display != ed.display.active;
    // Set ahead of set_up_display, which picks the colour mode from it. A return to the colour
    // display also puts the cursor in column 1, so a caller wanting another column sets it
    // afterwards.
    ed.display.design_width = design_width;
    // The monochrome display keeps its 80 columns and its page at either width.
    if (!other_display && display == DisplayKind::monochrome) return;
    if (other_display) select_adapter(ed, display);
    set_up_display(ed, display);
}

void column_adjustment(Editor& ed) {
    if (ed.display.design_width == 80) return;
    const Column last = last_usable_column(ed, ed.cursor_row);
    if (ed.cursor_column <= last) return;
    // Moves a cursor from the right half to the matching place in the left: column 57 becomes 17.
    ed.cursor_column -= 40;
    // Column 40 of row 24 or 25 has no counterpart: the nearest cell of the design is the last.
    if (ed.cursor_column < 1) ed.cursor_column = last;
}

} // namespace gbw
