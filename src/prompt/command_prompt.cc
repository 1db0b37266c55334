// SPDX-License-Identifier: MIT
#include "command_prompt.hh"

#include "core/key_loop.hh"
#include "core/screen_primitives.hh"
#include "platform/pc_key.hh"
#include "sounds.hh"

namespace gbw {

namespace {

void show_cursor_shape(Editor& ed, CursorShape shape) {
    set_cursor_shape(ed, shape);
    show_cursor(ed);
}

} // namespace

std::uint64_t argument_value(const Argument& argument) {
    std::uint64_t value = 0;
    for (const char c : argument.text) {
        // Skips the blank that the text starts with: " 042" reads as 42.
        if (c < '0' || c > '9') continue;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        // Leaving here also prevents overflow, as the value multiplied next is never above the
        // ceiling.
        if (value > argument_value_ceiling) return argument_value_ceiling;
    }
    return value;
}

bool command_key_again(Editor& ed) {
    const KeyText key = wait_key(ed);
    // An empty key means the machine has stopped, so no beep.
    if (key.empty()) return false;
    if (key == ed.key_text) return true;
    beep(ed);
    return false;
}

Argument ask_for_argument(Editor& ed, const PromptRequest& request) {
    rising_chirp(ed);
    // The result returned after a refusal is a default Argument, which is cancelled.
    if (request.confirmation && !command_key_again(ed)) {
        show_cursor_shape(ed, ed.display.normal_cursor);
        return {};
    }
    return collect_argument(ed, request.indicators);
}

Argument collect_argument(Editor& ed, IndicatorPair indicators) {
    falling_chirp(ed);
    Argument argument;
    show_cursor_shape(ed, ed.display.block_cursor);
    ed.prompt_name = indicators.name;
    show_indicators(ed, indicators.top, indicator_attribute, indicators.bottom,
                    indicator_attribute);
    for (;;) {
        const KeyText key = wait_key(ed);
        if (key.empty()) break;
        // Must come before the digit test: the scan code of Alt-B is 48, the same as '0'.
        if (key.is_extended()) continue;
        const std::uint8_t code = key.code();
        if (code == ascii::enter) {
            argument.result = PromptResult::accepted;
            break;
        }
        if (code == ascii::escape) {
            // Erases the digits typed so far but stays in the prompt; the ways out are Enter, '*'
            // and a stopped machine.
            argument.text = " ";
        } else if (code == '*') {
            beep(ed);
            break;
        } else if (code >= '0' && code <= '9') {
            argument.text += static_cast<char>(code);
        }
    }
    // Every way out of the loop passes here, so cursor and indicators are restored after a cancel
    // too.
    show_cursor_shape(ed, ed.display.normal_cursor);
    clear_indicators(ed);
    return argument;
}

void show_indicators(Editor& ed, std::uint8_t top, std::uint8_t top_attribute, std::uint8_t bottom,
                     std::uint8_t bottom_attribute) {
    const Column width(ed.display.design_width);
    store_cell(ed, Row(24), width, top, top_attribute);
    store_cell(ed, Row(25), width, bottom, bottom_attribute);
}

void clear_indicators(Editor& ed) {
    // Writes 0/0 cells rather than blanks, which UnsavedDesign accepts as empty.
    ed.prompt_name = {};
    show_indicators(ed, 0, 0, 0, 0);
}

} // namespace gbw
