#include "display_setup.hh"

#include <string_view>

#include "core/key_loop.hh"
#include "core/screen.hh"
#include "prompt/sounds.hh"
#include "title_screen.hh"

namespace gbw {

namespace {

constexpr std::string_view question =
    "What monitors do you have installed? (M=monochrome, C=color, B=both)...";

KeyText ask_until_key(Editor& ed) {
    for (;;) {
        write_text(ed, Row(1), Column(1), question, 7, 0);
        place_cursor(ed, Row(2), Column(1), true);
        if (ed.machine.halted()) return {};
        const KeyText key = read_key(ed);
        if (!key.empty()) return key;
        ed.machine.host().wait_for_input();
    }
}

void equip_monochrome(Editor& ed) {
    ed.machine.set_equipment_byte(ed.machine.equipment_byte() | 0x30);
}

void equip_colour(Editor& ed) {
    ed.machine.set_equipment_byte((ed.machine.equipment_byte() & 0xCF) | 0x10);
}

void set_up_monochrome(Editor& ed) {
    DisplayState& display = ed.display;
    display.active = Display::monochrome;
    // Text mode, then 40 columns, then 80: the monochrome adapter lands in its own mode each time.
    ed.machine.set_video_mode(video_mode::monochrome_text);
    ed.machine.set_video_mode(video_mode::colour_40_columns);
    ed.machine.set_video_mode(video_mode::colour_80_columns);
    display.normal_cursor = {13, 0};
    display.block_cursor = {0, 13};
    place_cursor(ed, Row(1), Column(1), true);
    set_cursor_shape(ed, display.normal_cursor);
}

void set_up_colour(Editor& ed) {
    DisplayState& display = ed.display;
    display.active = Display::colour;
    ed.machine.set_video_mode(video_mode::colour_graphics);
    ed.machine.set_video_mode(video_mode::colour_40_columns);
    place_cursor(ed, Row(1), Column(1), true);
    set_cursor_shape(ed, CursorShape{6, 7});
    if (display.design_width == 80) ed.machine.set_video_mode(video_mode::colour_80_columns);
    display.normal_cursor = {6, 7};
    display.block_cursor = {0, 7};
}

// The colour display shows as many columns as the design has; the monochrome one keeps 80.
void set_up_design_width(Editor& ed) {
    const DisplayState& display = ed.display;
    if (display.active == Display::colour)
        ed.machine.set_video_mode(display.design_width == 80 ? video_mode::colour_80_columns
                                                             : video_mode::colour_40_columns);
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
        if (key.empty()) return;
        const char answer = key.is_extended() ? 0 : static_cast<char>(key.code());
        if (answer == 'M' || answer == 'm') {
            display.monochrome_installed = true;
            display.active = Display::monochrome;
        } else if (answer == 'C' || answer == 'c') {
            display.colour_installed = true;
            display.active = Display::colour;
        } else if (answer == 'B' || answer == 'b') {
            display.monochrome_installed = true;
            display.colour_installed = true;
            display.active = Display::monochrome;
        } else {
            beep(ed);
            continue;
        }
        break;
    }
    display.design_width = 80;
    ed.first_start = true;
    if (display.active == Display::monochrome) {
        select_monochrome_display(ed);
    } else {
        select_colour_display(ed);
    }
}

void select_monochrome_display(Editor& ed) {
    DisplayState& display = ed.display;
    if (!display.monochrome_installed) {
        error_buzz(ed);
        return;
    }
    equip_monochrome(ed);
    beep(ed);
    set_up_monochrome(ed);
    finish_selection(ed);
}

void select_colour_display(Editor& ed) {
    DisplayState& display = ed.display;
    if (!display.colour_installed) {
        error_buzz(ed);
        return;
    }
    equip_colour(ed);
    beep(ed);
    set_up_colour(ed);
    ed.cursor_column = Column(1);
    finish_selection(ed);
}

void width_toggle(Editor& ed) {
    DisplayState& display = ed.display;
    display.design_width = 120 - display.design_width;
    beep(ed);
    set_up_design_width(ed);
    column_adjustment(ed);
}

void set_up_display(Editor& ed, Display display, int design_width) {
    const bool same_display = display == ed.display.active;
    ed.display.design_width = design_width;
    if (same_display) {
        set_up_design_width(ed);
    } else if (display == Display::monochrome) {
        equip_monochrome(ed);
        set_up_monochrome(ed);
    } else {
        equip_colour(ed);
        set_up_colour(ed);
    }
}

void column_adjustment(Editor& ed) {
    if (ed.display.design_width == 80) return;
    const Column last = last_usable_column(ed, ed.cursor_row);
    if (ed.cursor_column <= last) return;
    ed.cursor_column -= 40;
    // Column 40 of row 24 or 25 has no counterpart: the nearest cell of the design is the last.
    if (ed.cursor_column < 1) ed.cursor_column = last;
}

} // namespace gbw
