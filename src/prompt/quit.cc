// SPDX-License-Identifier: MIT
#include "quit.hh"

#include "command_prompt.hh"
#include "platform/pc_key.hh"
#include "sounds.hh"

namespace gbw {

namespace {

constexpr std::uint8_t blinking_bright_white = 0x8F;

} // namespace

void quit_command(Editor& ed) {
    quit_rising_chirp(ed);
    ed.prompt_name = "quit: F10 again?";
    show_indicators(ed, 'E', blinking_bright_white, 'X', blinking_bright_white);
    if (!command_key_again(ed)) {
        clear_indicators(ed);
        return;
    }
    quit_falling_chirp(ed);
    // A Ctrl-Break during the chirp has ended the program already, without the lock changes.
    if (ed.machine.halted()) return;
    ed.current_foreground = 7;
    ed.current_background = 0;
    clear_indicators(ed);
    Keyboard& keyboard = ed.machine.keyboard();
    keyboard.set_flags(
        static_cast<std::uint8_t>((keyboard.flags() | key_flag::caps_lock) & ~key_flag::num_lock));
    ed.machine.end_program(ed.cursor_row.value - 1);
}

} // namespace gbw
