// SPDX-License-Identifier: MIT
#include "file_naming.hh"

#include <string_view>

#include "core/screen_primitives.hh"
#include "prompt/command_prompt.hh"
#include "prompt/field_editor.hh"
#include "prompt/sounds.hh"

namespace gbw {

namespace {

// Asks for the prefix and then the suffix on the cursor row and keeps both in the editor for
// building file names. Each question repeats until its field is acceptable, and each answer is
// stored as soon as it is accepted. The suffix question is therefore reached with the new prefix
// already in place, whatever happens next.
constexpr std::string_view prefix_prompt = "ENTER PREFIX: (Drive:\\path\\prefix):  ";
constexpr std::string_view suffix_prompt = "ENTER SUFFIX: (EXTension):  ";
// A 40-column display cannot hold the prefix prompt and its field; there the prompt drops its
// hint and the field moves left, still covering the prompt's last blank.
constexpr std::string_view narrow_prefix_prompt = "ENTER PREFIX:  ";
constexpr Column prefix_column{37};
constexpr Column narrow_prefix_column{15};
constexpr Column suffix_column{29};
constexpr int field_foreground = 9;
constexpr int field_background = 0;

// Pads with blanks or cuts, so a field always starts at its full width.
std::string fitted(std::string text, std::size_t length) {
    text.resize(length, ' ');
    return text;
}

} // namespace

void file_naming_dialogue(Editor& ed) {
    if (is_indicator_row(ed.cursor_row)) {
        error_buzz(ed);
        return;
    }
    ed.prompt_name = "file naming";
    show_indicators(ed, 'N', indicator_attribute, 'M', indicator_attribute);
    rising_chirp(ed);
    // The flag is cleared on this first pass, so later calls need the command key a second time.
    if (ed.first_start) {
        ed.first_start = false;
    } else if (!command_key_again(ed)) {
        clear_indicators(ed);
        return;
    }
    falling_chirp(ed);

    const Row row = ed.cursor_row;
    // The wide field ends at column 37 + 20 - 1 = 56. A 40-column display is narrower than that
    // and gets the short prompt, with the field in columns 15 to 34.
    const bool narrow =
        display_columns(ed) < prefix_column.value + static_cast<int>(file_prefix_length) - 1;
    for (;;) {
        write_text(ed, row, Column(1), narrow ? narrow_prefix_prompt : prefix_prompt,
                   ed.current_foreground, ed.current_background);
        const std::string prefix = edit_field(ed, {fitted(ed.file_prefix, file_prefix_length), row,
                                                   narrow ? narrow_prefix_column : prefix_column,
                                                   field_foreground, field_background});
        if (ed.machine.halted()) return;
        if (prefix.front() != ' ') {
            ed.file_prefix = prefix;
            break;
        }
        beep(ed);
    }
    for (;;) {
        write_text(ed, row, Column(1), suffix_prompt, ed.current_foreground, ed.current_background);
        const std::string suffix =
            edit_field(ed, {fitted(ed.file_suffix, file_suffix_length), row, suffix_column,
                            field_foreground, field_background});
        if (ed.machine.halted()) return;
        // An all-blank suffix ends the dialogue without the fanfare and keeps the old suffix. One
        // that merely starts with a blank, such as " TX", is asked for again.
        if (suffix == std::string(file_suffix_length, ' ')) {
            clear_indicators(ed);
            return;
        }
        if (suffix.front() != ' ') {
            ed.file_suffix = suffix;
            break;
        }
        beep(ed);
    }
    success_fanfare(ed);
    clear_indicators(ed);
}

} // namespace gbw
