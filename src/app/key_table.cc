#include "key_table.hh"

#include "blocks/centring.hh"
#include "blocks/repetition.hh"
#include "blocks/row_shift.hh"
#include "core/movement.hh"
#include "core/typing.hh"
#include "display/attribute_commands.hh"
#include "display/display_setup.hh"
#include "display/row_copy.hh"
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
    // Attributes.
    KeyBinding{extended_key(104), "attribute entry 1", attribute_key},
    KeyBinding{extended_key(105), "attribute entry 2", attribute_key},
    KeyBinding{extended_key(106), "attribute entry 3", attribute_key},
    KeyBinding{extended_key(107), "attribute entry 4", attribute_key},
    KeyBinding{extended_key(108), "attribute entry 5", attribute_key},
    KeyBinding{extended_key(109), "attribute entry 6", attribute_key},
    KeyBinding{extended_key(110), "attribute entry 7", attribute_key},
    KeyBinding{extended_key(111), "attribute entry 8", attribute_key},
    KeyBinding{extended_key(112), "attribute entry 9", attribute_key},
    KeyBinding{extended_key(113), "attribute entry 10", attribute_key},
    // Row copy.
    KeyBinding{extended_key(62), "copy the cursor row", row_copy},
    // Screen files.
    KeyBinding{extended_key(94), "load a screen file", load_screen},
    KeyBinding{extended_key(95), "save a screen file", save_screen},
    KeyBinding{extended_key(99), "file prefix and suffix", file_naming_dialogue},
    // Block editing.
    KeyBinding{extended_key(84), "delete rows up to the cursor row", delete_rows_down},
    KeyBinding{extended_key(85), "delete rows from the cursor row down", delete_rows_up},
    KeyBinding{extended_key(86), "insert rows up to the cursor row", insert_rows_up},
    KeyBinding{extended_key(87), "insert rows from the cursor row down", insert_rows_down},
    KeyBinding{extended_key(88), "delete cells up to the cursor", delete_cells_right},
    KeyBinding{extended_key(89), "delete cells from the cursor on", delete_cells_left},
    KeyBinding{extended_key(90), "insert cells up to the cursor", insert_cells_left},
    KeyBinding{extended_key(91), "insert cells from the cursor on", insert_cells_right},
    KeyBinding{extended_key(61), "centre the cursor row", centre_row},
    // Cell repetition.
    KeyBinding{extended_key(60), "repeat the cell to the right", repeat_cell_right},
    KeyBinding{extended_key(63), "\"~\" repeated to the right", tilde_run},
    KeyBinding{extended_key(64), "character 127 repeated to the right", char127_run},
    KeyBinding{extended_key(92), "repeat the cell upward", repeat_cell_up},
    KeyBinding{extended_key(93), "repeat the cell downward", repeat_cell_down},
};

constexpr KeyTable table = make_key_table(bindings, type_character, "type the character");

} // namespace

const KeyTable& editor_key_table() { return table; }

} // namespace gbw
