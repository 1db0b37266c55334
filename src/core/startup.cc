// SPDX-License-Identifier: MIT
#include "startup.hh"

#include <string>

#include "platform/pc_key.hh"
#include "screen_primitives.hh"

namespace gbw {

void initialise_editor(Editor& ed) {
    // The arrow, box and word character sets are constants of the commands that use them.
    ed.file_prefix = "A:Z";
    ed.file_suffix = "HLP";
    clear_screen(ed, blank_colours);
    ed.cursor_row = Row(1);
    ed.cursor_column = Column(1);
    ed.sound_switch = 1;
    Keyboard& keyboard = ed.machine.keyboard();
    keyboard.set_flags(keyboard.flags() & (key_flag::insert | key_flag::alt | key_flag::left_shift |
                                           key_flag::right_shift));
    for (int n = 1; n <= 10; ++n)
        keyboard.set_soft_key_text(n, "");
    ed.attributes.load();
    for (const SoftKey& key : startup_soft_keys)
        keyboard.set_soft_key_text(key.number, std::string(key.text));
    ed.current_foreground = 7;
    ed.current_background = 0;
}

} // namespace gbw
