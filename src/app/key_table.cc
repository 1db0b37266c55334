#include "key_table.hh"

#include "core/movement.hh"
#include "core/typing.hh"
#include "display/display_setup.hh"
#include "files/file_naming.hh"
#include "files/save_load.hh"
#include "prompt/quit.hh"
#include "prompt/sounds.hh"

namespace gbw {

namespace {

constexpr std::array bindings{
    // Typing and editing.
    KeyBinding{one_byte_key(8), "step left and erase", step_left_and_erase},
    KeyBinding{one_byte_key(9), "5 columns right within the row", tab_right},
    KeyBinding{one_byte_key(12), "clear the screen", clear_whole_screen},
    KeyBinding{one_byte_key(13), "next row, column 1", next_row},
    KeyBinding{one_byte_key(27), "erase to the end of the row", erase_to_row_end},
    KeyBinding{extended_key(15), "5 columns left within the row", tab_left},
    KeyBinding{extended_key(59), "re-colour the cell under the cursor", recolour_cell},
    KeyBinding{extended_key(117), "type an arrow character", type_special_character},
    KeyBinding{extended_key(118), "type an arrow character", type_special_character},
    KeyBinding{extended_key(119), "type an arrow character", type_special_character},
    KeyBinding{extended_key(132), "type an arrow character", type_special_character},
    KeyBinding{extended_key(120), "type a box character", type_special_character},
    KeyBinding{extended_key(121), "type a box character", type_special_character},
    KeyBinding{extended_key(122), "type a box character", type_special_character},
    KeyBinding{extended_key(123), "type a box character", type_special_character},
    KeyBinding{extended_key(124), "type a box character", type_special_character},
    KeyBinding{extended_key(125), "type a box character", type_special_character},
    KeyBinding{extended_key(126), "type a box character", type_special_character},
    KeyBinding{extended_key(127), "type a box character", type_special_character},
    KeyBinding{extended_key(128), "type a box character", type_special_character},
    KeyBinding{extended_key(129), "type a box character", type_special_character},
    KeyBinding{extended_key(130), "type a box character", type_special_character},
    KeyBinding{extended_key(131), "type a box character", type_special_character},
    // Movement.
    KeyBinding{extended_key(71), "column one quarter across", cursor_to_quarter_column},
    KeyBinding{extended_key(72), "one row up", cursor_up},
    KeyBinding{extended_key(73), "row 6", cursor_to_row_6},
    KeyBinding{extended_key(75), "one column left", cursor_left},
    KeyBinding{extended_key(77), "one column right", cursor_right},
    KeyBinding{extended_key(79), "column three quarters across", cursor_to_three_quarter_column},
    KeyBinding{extended_key(80), "one row down", cursor_down},
    KeyBinding{extended_key(81), "row 18", cursor_to_row_18},
    KeyBinding{extended_key(82), "column 1", cursor_to_column_1},
    KeyBinding{extended_key(83), "row 1", cursor_to_row_1},
    KeyBinding{extended_key(115), "start of the previous word", previous_word},
    KeyBinding{extended_key(116), "start of the next word", next_word},
    // Sounds.
    KeyBinding{extended_key(67), "toggle the sound switch", sound_switch_toggle},
    // Display.
    KeyBinding{extended_key(96), "select the monochrome display", select_monochrome_display},
    KeyBinding{extended_key(97), "select the colour display", select_colour_display},
    KeyBinding{extended_key(98), "toggle the design width", width_toggle},
    // Quit.
    KeyBinding{extended_key(68), "quit", quit_command},
    // Screen files.
    KeyBinding{extended_key(94), "load a screen file", load_screen},
    KeyBinding{extended_key(95), "save a screen file", save_screen},
    KeyBinding{extended_key(99), "file prefix and suffix", file_naming_dialogue},
};

constexpr KeyTable table = make_key_table(bindings, type_character, "type the character");

} // namespace

const KeyTable& editor_key_table() { return table; }

} // namespace gbw
