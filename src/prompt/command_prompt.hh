// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/editor.hh"

namespace gbw {

struct IndicatorPair {
    std::uint8_t top = 0;
    std::uint8_t bottom = 0;
    // The command waiting behind them, as the status line names it.
    std::string_view name = {};
};

struct PromptRequest {
    IndicatorPair indicators;
    bool confirmation = false; // the command's key pressed once more first
};

enum class PromptResult { accepted, cancelled };

// Black on white: how the command indicators in the last column stand out.
inline constexpr std::uint8_t indicator_attribute = 0x70;

struct Argument {
    PromptResult result = PromptResult::cancelled;
    std::string text = " "; // a blank, then the digits typed
    bool accepted() const { return result == PromptResult::accepted; }
    bool has_digits() const { return text.size() > 1; }
};

// Longer numbers read as this: above every count a command takes, and safe to hold in an int.
inline constexpr std::uint64_t argument_value_ceiling = 999'999'999;

// The argument text's digits as a number, leading zeros not counted, no digits 0; longer
// numbers read as the ceiling.
std::uint64_t argument_value(const Argument& argument);

// Waits for the key that ran the command (ed.key_text) once more: true when it comes, false
// after any other key (refused with a beep) or once the machine has stopped, when the caller's
// tidying up no longer reaches the display.
bool command_key_again(Editor& ed);

Argument ask_for_argument(Editor& ed, const PromptRequest& request);
Argument collect_argument(Editor& ed, IndicatorPair indicators);
void show_indicators(Editor& ed, std::uint8_t top, std::uint8_t top_attribute, std::uint8_t bottom,
                     std::uint8_t bottom_attribute);
// Clears them, and the prompt's name with them.
void clear_indicators(Editor& ed);

} // namespace gbw
