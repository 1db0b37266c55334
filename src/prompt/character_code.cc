// SPDX-License-Identifier: MIT
#include "character_code.hh"

#include "command_prompt.hh"
#include "core/typing.hh"
#include "sounds.hh"

namespace gbw {

namespace {

constexpr std::uint64_t highest_code = 255;

} // namespace

void type_character_by_code(Editor& ed) {
    const Argument argument = ask_for_argument(ed, {{'#', 'K', "character: code?"}});
    if (!argument.accepted()) return;
    const std::uint64_t code = argument_value(argument);
    // Enter without digits also reads as 0, so has_digits() tells it from a typed 0, which is
    // valid. A typed 256 is refused, and the cast below cannot truncate.
    if (!argument.has_digits() || code > highest_code) {
        error_buzz(ed);
        return;
    }
    type_code(ed, static_cast<std::uint8_t>(code));
}

} // namespace gbw
