// SPDX-License-Identifier: MIT
#include "field_editor.hh"

#include "core/key_loop.hh"
#include "core/screen_primitives.hh"
#include "platform/pc_key.hh"
#include "sounds.hh"

namespace gbw {

namespace {

// What edit_field does after a key: redraw the text and place the cursor, only place the cursor,
// or leave.
enum class Then { show, cursor, end };

// The text keeps its length throughout, as keys overwrite characters and never insert or remove
// them.
struct Field {
    std::string text;
    int position = 1; // 1 to the field's length

    int length() const { return static_cast<int>(text.size()); }

    void step_right(Editor& ed) {
        // Wraps with a click: in a field of 10, a step from 10 leads to 1, and step_left goes from
        // 1 to 10.
        if (++position == length() + 1) {
            field_click(ed);
            position = 1;
        }
    }
    void step_left(Editor& ed) {
        if (--position == 0) {
            field_click(ed);
            position = length();
        }
    }
    void blank_from_position() {
        // Puts in as many blanks as it takes out: length 8 at position 6 replaces 3 characters.
        text.replace(position - 1, std::string::npos, length() - position + 1, ' ');
    }
};

Then act_on_one_byte_key(Editor& ed, Field& f, std::uint8_t code) {
    switch (code) {
    case ascii::enter:
        return Then::end;
    case ascii::tab:
        // Unlike Enter, Tab discards what stands from the cursor on before it ends the edit.
        f.blank_from_position();
        return Then::end;
    case ascii::escape:
        f.text.assign(f.text.size(), ' ');
        f.position = 1;
        return Then::show;
    // Only moves left; the character there stays.
    case ascii::backspace:
        f.step_left(ed);
        return Then::show;
    // Swallowed here, or the default case would store them as characters.
    case ascii::ctrl_enter:
    case ascii::ctrl_k:
    case ascii::ctrl_l:
        return Then::cursor;
    default:
        f.text[f.position - 1] = static_cast<char>(code);
        f.step_right(ed);
        return Then::show;
    }
}

Then act_on_extended_key(Editor& ed, Field& f, std::uint8_t code) {
    switch (code) {
    // These end the edit with the text unchanged, as Enter does.
    case scan::down:
    case scan::up:
    case scan::f9:
        return Then::end;
    case scan::ctrl_end:
        f.blank_from_position();
        return Then::show;
    case scan::right:
        f.step_right(ed);
        return Then::show;
    case scan::left:
        f.step_left(ed);
        return Then::show;
    case scan::home:
        f.position = 1;
        return Then::cursor;
    case scan::end:
        f.position = f.length();
        return Then::cursor;
    default:
        return Then::cursor;
    }
}

} // namespace

std::string edit_field(Editor& ed, const FieldRequest& request) {
    // The wrapping and the overwriting need at least one character.
    if (request.text.empty()) return {};
    Field f{request.text};
    Then then = Then::show;
    while (then != Then::end) {
        if (then == Then::show) {
            hide_cursor(ed);
            write_text(ed, request.row, request.column, f.text, request.foreground,
                       request.background);
        }
        set_cursor_shape(ed, ed.display.normal_cursor);
        place_cursor(ed, request.row, request.column + (f.position - 1), true);
        const KeyText key = wait_key(ed);
        // Once the machine has stopped, the text typed so far is still returned.
        if (key.empty()) break;
        then = key.is_extended() ? act_on_extended_key(ed, f, key.code())
                                 : act_on_one_byte_key(ed, f, key.code());
    }
    hide_cursor(ed);
    // Redraws the text in the editor's current colours, replacing those of the request used during
    // the edit.
    write_text(ed, request.row, request.column, f.text, ed.current_foreground,
               ed.current_background);
    return f.text;
}

} // namespace gbw
