// SPDX-License-Identifier: MIT
#include "key_table.hh"

#include "big_text/big_text_command.hh"
#include "blocks/centring.hh"
#include "blocks/line_drawing.hh"
#include "blocks/marked_block.hh"
#include "blocks/repetition.hh"
#include "blocks/row_shift.hh"
#include "core/movement.hh"
#include "core/typing.hh"
#include "display/attribute_commands.hh"
#include "display/display_setup.hh"
#include "display/picture_view.hh"
#include "display/row_copy.hh"
#include "display/undo_redo.hh"
#include "files/file_naming.hh"
#include "files/save_load.hh"
#include "platform/pc_key.hh"
#include "prompt/character_code.hh"
#include "prompt/quit.hh"
#include "prompt/sounds.hh"

namespace gbw {

namespace {

// Alt-F1 to Alt-F10 share one command, which reads Ctrl from the keyboard flags.
constexpr const char* select_attribute = "select attribute 1-10, with Ctrl redefine it";

// Ties each key of the editor to the command it runs, to the words that describe it and, in some
// rows, to a value for that command: Alt-F3 runs attribute_key with 3. The rows are checked for
// repeated keys and made into the lookup table while compiling, and the functions at the end hand
// out table, rows and the words for unbound characters. The listing does not depend on the order
// of the rows, since key_listing_lines sorts them, but it joins neighbouring keys only if command
// and description are both equal, so keys meant to share a line need the same wording.
constexpr std::array bindings{
    // Typing and editing.
    KeyBinding{one_byte_key(ascii::backspace), "step left and erase", step_left_and_erase},
    KeyBinding{one_byte_key(ascii::tab), "5 columns right within the row", tab_right},
    KeyBinding{one_byte_key(ascii::ctrl_l), "clear the screen", clear_whole_screen},
    KeyBinding{one_byte_key(ascii::enter), "next row, column 1", next_row},
    KeyBinding{one_byte_key(ascii::escape), "erase to the end of the row", erase_to_row_end},
    KeyBinding{extended_key(scan::shift_tab), "5 columns left within the row", tab_left},
    KeyBinding{extended_key(scan::f1), "re-colour the cell under the cursor", recolour_cell},
    KeyBinding{extended_key(scan::ctrl_end), "type an arrow character", type_special_character,
               arrow_characters[0]},
    KeyBinding{extended_key(scan::ctrl_page_down), "type an arrow character",
               type_special_character, arrow_characters[1]},
    KeyBinding{extended_key(scan::ctrl_home), "type an arrow character", type_special_character,
               arrow_characters[2]},
    KeyBinding{extended_key(scan::ctrl_page_up), "type an arrow character", type_special_character,
               arrow_characters[3]},
    KeyBinding{extended_key(scan::alt_1), "type a box character", type_special_character,
               box_characters[0]},
    KeyBinding{extended_key(scan::alt_2), "type a box character", type_special_character,
               box_characters[1]},
    KeyBinding{extended_key(scan::alt_3), "type a box character", type_special_character,
               box_characters[2]},
    KeyBinding{extended_key(scan::alt_4), "type a box character", type_special_character,
               box_characters[3]},
    KeyBinding{extended_key(scan::alt_5), "type a box character", type_special_character,
               box_characters[4]},
    KeyBinding{extended_key(scan::alt_6), "type a box character", type_special_character,
               box_characters[5]},
    KeyBinding{extended_key(scan::alt_7), "type a box character", type_special_character,
               box_characters[6]},
    KeyBinding{extended_key(scan::alt_8), "type a box character", type_special_character,
               box_characters[7]},
    KeyBinding{extended_key(scan::alt_9), "type a box character", type_special_character,
               box_characters[8]},
    KeyBinding{extended_key(scan::alt_0), "type a box character", type_special_character,
               box_characters[9]},
    KeyBinding{extended_key(scan::alt_minus), "type a box character", type_special_character,
               box_characters[10]},
    KeyBinding{extended_key(scan::alt_equals), "type a box character", type_special_character,
               box_characters[11]},
    KeyBinding{extended_key(scan::alt_k), "type the character of a code 0-255",
               type_character_by_code},
    // Movement.
    KeyBinding{extended_key(scan::home), "column one quarter across", cursor_to_quarter_column},
    KeyBinding{extended_key(scan::up), "one row up, drawing while Alt-D is on", line_step_up},
    KeyBinding{extended_key(scan::page_up), "row 6", cursor_to_row_6},
    KeyBinding{extended_key(scan::left), "one column left, drawing while Alt-D is on",
               line_step_left},
    KeyBinding{extended_key(scan::right), "one column right, drawing while Alt-D is on",
               line_step_right},
    KeyBinding{extended_key(scan::end), "column three quarters across",
               cursor_to_three_quarter_column},
    KeyBinding{extended_key(scan::down), "one row down, drawing while Alt-D is on", line_step_down},
    KeyBinding{extended_key(scan::page_down), "row 18", cursor_to_row_18},
    KeyBinding{extended_key(scan::insert), "column 1", cursor_to_column_1},
    KeyBinding{extended_key(scan::del), "row 1", cursor_to_row_1},
    KeyBinding{extended_key(scan::ctrl_left), "start of the previous word", previous_word},
    KeyBinding{extended_key(scan::ctrl_right), "start of the next word", next_word},
    // Sounds.
    KeyBinding{extended_key(scan::f9), "toggle the sound switch", sound_switch_toggle},
    // Display.
    KeyBinding{extended_key(scan::ctrl_f3), "select the monochrome display",
               select_monochrome_display},
    KeyBinding{extended_key(scan::ctrl_f4), "select the colour display", select_colour_display},
    KeyBinding{extended_key(scan::ctrl_f5), "toggle the design width", width_toggle},
    KeyBinding{extended_key(scan::alt_v), "the design as a picture, until the next key",
               show_picture},
    // Quit.
    KeyBinding{extended_key(scan::f10), "quit", quit_command},
    // Attributes.
    KeyBinding{extended_key(scan::alt_f1), select_attribute, attribute_key, 1},
    KeyBinding{extended_key(scan::alt_f2), select_attribute, attribute_key, 2},
    KeyBinding{extended_key(scan::alt_f3), select_attribute, attribute_key, 3},
    KeyBinding{extended_key(scan::alt_f4), select_attribute, attribute_key, 4},
    KeyBinding{extended_key(scan::alt_f5), select_attribute, attribute_key, 5},
    KeyBinding{extended_key(scan::alt_f6), select_attribute, attribute_key, 6},
    KeyBinding{extended_key(scan::alt_f7), select_attribute, attribute_key, 7},
    KeyBinding{extended_key(scan::alt_f8), select_attribute, attribute_key, 8},
    KeyBinding{extended_key(scan::alt_f9), select_attribute, attribute_key, 9},
    KeyBinding{extended_key(scan::alt_f10), select_attribute, attribute_key, 10},
    // Row copy.
    KeyBinding{extended_key(scan::f4), "copy the cursor row", row_copy},
    // Screen files.
    KeyBinding{extended_key(scan::ctrl_f1), "load a screen file", load_screen},
    KeyBinding{extended_key(scan::ctrl_f2), "save a screen file", save_screen},
    KeyBinding{extended_key(scan::ctrl_f6), "file prefix and suffix", file_naming_dialogue},
    // Block editing.
    KeyBinding{extended_key(scan::shift_f1), "delete rows up to the cursor row", delete_rows_down},
    KeyBinding{extended_key(scan::shift_f2), "delete rows from the cursor row down",
               delete_rows_up},
    KeyBinding{extended_key(scan::shift_f3), "insert rows up to the cursor row", insert_rows_up},
    KeyBinding{extended_key(scan::shift_f4), "insert rows from the cursor row down",
               insert_rows_down},
    KeyBinding{extended_key(scan::shift_f5), "delete cells up to the cursor", delete_cells_right},
    KeyBinding{extended_key(scan::shift_f6), "delete cells from the cursor on", delete_cells_left},
    KeyBinding{extended_key(scan::shift_f7), "insert cells up to the cursor", insert_cells_left},
    KeyBinding{extended_key(scan::shift_f8), "insert cells from the cursor on", insert_cells_right},
    KeyBinding{extended_key(scan::f3), "centre the cursor row", centre_row},
    // Cell repetition.
    KeyBinding{extended_key(scan::f2), "repeat the cell to the right", repeat_cell_right},
    KeyBinding{extended_key(scan::f5), "\"~\" repeated to the right", tilde_run},
    KeyBinding{extended_key(scan::f6), "character 127 repeated to the right", char127_run},
    KeyBinding{extended_key(scan::shift_f9), "repeat the cell upward", repeat_cell_up},
    KeyBinding{extended_key(scan::shift_f10), "repeat the cell downward", repeat_cell_down},
    // Blocks between the mark and the cursor.
    KeyBinding{extended_key(scan::alt_b), "set the block mark, or clear it", toggle_block_mark},
    KeyBinding{extended_key(scan::alt_c), "copy the block", copy_block},
    KeyBinding{extended_key(scan::alt_x), "cut the block", cut_block},
    KeyBinding{extended_key(scan::alt_p), "paste the block at the cursor", paste_block},
    KeyBinding{extended_key(scan::alt_o), "paste the block, its blank cells left out",
               paste_block_over},
    KeyBinding{extended_key(scan::alt_a), "recolour the block", recolour_block},
    KeyBinding{extended_key(scan::alt_l), "fill the block with the cell under the cursor",
               fill_block},
    KeyBinding{extended_key(scan::alt_m), "mirror the block left to right", mirror_block},
    KeyBinding{extended_key(scan::alt_w), "flip the block upside down", flip_block},
    // Lines and frames.
    KeyBinding{extended_key(scan::alt_d), "line drawing: single, double, off", line_drawing_cycle},
    KeyBinding{extended_key(scan::alt_f), "frame the block: kind 1-8", frame_block},
    // History.
    KeyBinding{extended_key(scan::alt_u), "undo", undo_step},
    KeyBinding{extended_key(scan::alt_backspace), "undo", undo_step},
    KeyBinding{extended_key(scan::alt_r), "redo", redo_step},
    // Big text.
    KeyBinding{extended_key(scan::alt_g), "big text in a TheDraw, FIGlet or TOIlet font", big_text},
};

// What must not repeat is the key, not the command: Alt-U and Alt-Backspace may both run
// undo_step, but a second row for Alt-U stops the build here. Without this test such a row would
// compile, and the listing, which takes in every row, would show the key twice. The soft keys are
// not part of the test, because they are added to the listing from startup_soft_keys. F7 and F8
// have no row here, and giving one to a key that also types a text would list that key twice.
static_assert(each_key_bound_once(bindings), "a key is bound twice");

// The fallback command below is passed to make_key_table on its own and has no row, so it has no
// description to go with it. These words fill that place, and the listing prints them beside
// "other characters". Nothing ties the two together for the compiler: whoever changes the fallback
// command has to change this text as well.
constexpr const char* other_keys = "type the character";

// Built from the rows above, with type_character as the command for one-byte keys that have none:
// Ctrl-L has a row and clears the screen, while a capital A has no row and is typed. Being
// constexpr, the table is complete before the program starts, so no other static object can see it
// half built, and nothing can change it at run time. It also means that everything in a row must
// be a constant expression, which the address of a command function is, but a value read at
// startup is not. A new key needs only a new row.
constexpr KeyTable table = make_key_table(bindings, type_character);

} // namespace

// The table lives as long as the program and is handed out by reference, so a caller may keep the
// reference, and each call gives the same object. It is const, so a binding cannot be changed
// through it; that takes an edit of the rows and a new build.
const KeyTable& editor_key_table() {
    return table;
}

// The span looks straight into the static array, so it stays valid for the whole run and its
// length follows the number of rows. The rows come grouped by subject, not sorted by key, and a
// caller that needs key order must sort a copy, as key_listing_lines does. Neither the fallback
// command nor the soft keys are among them.
std::span<const KeyBinding> editor_key_bindings() {
    return bindings;
}

// Points to a string literal, so it is never null, needs no freeing and stays valid for the whole
// run. key_listing asks for it at one of two places, but each listing shows it once.
const char* other_keys_description() {
    return other_keys;
}

} // namespace gbw
