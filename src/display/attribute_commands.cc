// SPDX-License-Identifier: MIT
#include "attribute_commands.hh"

#include <string>

#include "platform/pc_key.hh"
#include "prompt/command_prompt.hh"
#include "prompt/sounds.hh"

namespace gbw {

namespace {

// Selects or redefines an entry of the attribute table, according to the keys held. Selection
// copies the entry's colours into the current ones; redefinition asks for two numbers and updates
// table and current colours together, one colour at a time.
constexpr int foreground_limit = 32;
constexpr int background_limit = 8;

// The value's tens digit over its units digit.
IndicatorPair two_digits(int value, std::string_view name) {
    // Adding 100 keeps the leading zero: 7 becomes "107", which gives the digits 0 and 7.
    const std::string text = std::to_string(value + 100);
    return {static_cast<std::uint8_t>(text[text.size() - 2]),
            static_cast<std::uint8_t>(text[text.size() - 1]), name};
}

Argument ask_for_value(Editor& ed, int value, std::string_view name) {
    return ask_for_argument(ed, {two_digits(value, name)});
}

} // namespace

void attribute_key(Editor& ed) {
    const int entry = ed.key_parameter;
    constexpr std::uint8_t ctrl_and_alt = key_flag::ctrl | key_flag::alt;
    // Comparing with the whole mask demands both keys; a nonzero test would accept Alt alone.
    if ((ed.machine.keyboard().flags() & ctrl_and_alt) == ctrl_and_alt)
        attribute_redefinition(ed, entry);
    else
        attribute_selection(ed, entry);
}

void attribute_selection(Editor& ed, int entry) {
    const ColourPair pair = ed.attributes.entry(entry);
    ed.current_foreground = pair.foreground;
    ed.current_background = pair.background;
    tick(ed);
}

void attribute_redefinition(Editor& ed, int entry) {
    const Argument foreground =
        ask_for_value(ed, ed.attributes.entry(entry).foreground, "foreground: value?");
    if (!foreground.accepted()) return;
    // An answer accepted without digits leaves this colour as it is and goes on to the next
    // question.
    if (foreground.has_digits()) {
        const auto v = argument_value(foreground);
        if (v >= foreground_limit) {
            error_buzz(ed);
            return;
        }
        // Stored before the second question, so giving up there, or a background out of range,
        // keeps the new foreground.
        ed.attributes.set_foreground(entry, static_cast<int>(v));
        ed.current_foreground = static_cast<int>(v);
    }

    // The second question is asked without chirps.
    const int sound_switch = ed.sound_switch;
    ed.sound_switch = 0;
    const Argument background =
        ask_for_value(ed, ed.attributes.entry(entry).background, "background: value?");
    // Restored ahead of every return below, so the switch is back in place for the buzz and the
    // tick too.
    ed.sound_switch = sound_switch;
    if (!background.accepted()) return;
    if (background.has_digits()) {
        const auto v = argument_value(background);
        if (v >= background_limit) {
            error_buzz(ed);
            return;
        }
        ed.attributes.set_background(entry, static_cast<int>(v));
        ed.current_background = static_cast<int>(v);
    }
    tick(ed);
}

} // namespace gbw
