// SPDX-License-Identifier: MIT
#include "row_copy.hh"

#include <algorithm>
#include <string>

#include "core/key_loop.hh"
#include "core/screen_primitives.hh"
#include "platform/pc_key.hh"
#include "prompt/command_prompt.hh"
#include "prompt/sounds.hh"

namespace gbw {

namespace {

// Copies the cursor row onto another row, one cell at a time. The target starts on the cursor row
// and moves with the arrow keys; only after Enter does the copy read ed.cursor_row as its source.
// Characters and attributes come straight from the screen, so no row buffer is kept.
constexpr std::uint8_t give_up_code = '*';
constexpr std::uint8_t up_down_arrow = 18;

// Moves `target` with Up and Down until Enter (true) or "*" or a stopped machine (false).
bool choose_target_row(Editor& ed, Row& target) {
    for (;;) {
        place_cursor(ed, target, ed.cursor_column, true);
        const KeyText key = wait_key(ed);
        if (key.empty()) return false;
        ed.key_code = key.code();
        switch (ed.key_code) {
        case scan::up:
            // The rows form a ring: Up from row 1 goes to screen_rows, and Down from there goes
            // back to row 1.
            target = target == 1 ? Row(screen_rows) : target - 1;
            break;
        case scan::down:
            target = target == screen_rows ? Row(1) : target + 1;
            break;
        case ascii::enter:
            return true;
        case give_up_code:
            beep(ed);
            set_cursor_shape(ed, ed.display.normal_cursor);
            clear_indicators(ed);
            return false;
        default:
            break;
        }
    }
}

void copy_row(Editor& ed, Row target) {
    const Row source = ed.cursor_row;
    // A row copied onto itself would otherwise lose its last cell before it is read.
    if (target != source) write_blanks(ed, target, last_usable_column(ed, target), 1);
    hide_cursor(ed);
    // The shorter row sets the length: if the source ends at column 78 and the target at 80,
    // columns 1 to 78 are copied.
    const Column length = std::min(last_usable_column(ed, source), last_usable_column(ed, target));
    for (Column c(1); c <= length; c += 1) {
        // write_text takes two colours, not an attribute byte, so the byte is split first.
        const ColourPair pair = decompose_attribute(read_attribute(ed, source, c));
        place_cursor(ed, target, c, false);
        set_cursor_shape(ed, ed.display.normal_cursor);
        const std::string character(1, static_cast<char>(read_character(ed, source, c)));
        write_text(ed, target, c, character, pair.foreground, pair.background);
    }
}

} // namespace

void row_copy(Editor& ed) {
    rising_chirp(ed);
    falling_chirp(ed);
    Row target = ed.cursor_row;
    set_cursor_shape(ed, ed.display.block_cursor);
    ed.prompt_name = "row copy: which row?";
    show_indicators(ed, up_down_arrow, indicator_attribute, up_down_arrow, indicator_attribute);
    if (!choose_target_row(ed, target)) return;
    copy_row(ed, target);
    clear_indicators(ed);
}

} // namespace gbw
