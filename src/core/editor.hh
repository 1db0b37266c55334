// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "attribute.hh"
#include "block_mark.hh"
#include "coord.hh"
#include "formats/cp437_turns.hh"
#include "history.hh"
#include "platform/key_text.hh"
#include "platform/machine.hh"
#include "sounds_made.hh"
#include "system/font_shelf.hh"

namespace gbw {

// The editor's cursors on each display: the normal one, and the block a command shows while
// it reads its count.
struct DisplayCursors {
    CursorShape normal;
    CursorShape block;
};
inline constexpr DisplayCursors colour_cursors{{6, 7}, {0, 7}};
inline constexpr DisplayCursors monochrome_cursors{{13, 0}, {0, 13}};

// Which displays there are, which one shows the design, and how wide the design is.
struct DisplayState {
    bool monochrome_installed = false;
    bool colour_installed = false;
    DisplayKind active = DisplayKind::colour;
    int design_width = 80;
    CursorShape normal_cursor = colour_cursors.normal;
    CursorShape block_cursor = colour_cursors.block;
};

// The one editor instance: everything the commands share, from start-up to quit.
struct Editor {
    explicit Editor(Machine& m) : machine(m) {}

    Machine& machine;

    Row cursor_row{1};
    Column cursor_column{1};
    int current_foreground = 7;
    int current_background = 0;
    // The key that ran the command, its code, and its binding's parameter.
    KeyText key_text;
    std::uint8_t key_code = 0;
    int key_parameter = 0;
    int sound_switch = 1;
    SoundsMade sounds;
    bool first_start = false;

    AttributeTable attributes;
    DisplayState display;

    std::string file_prefix = "A:Z";
    std::string file_suffix = "HLP";
    std::string last_file_name;
    // The command whose indicators show, named for the status line; empty while none do.
    std::string_view prompt_name;

    History history;

    // The weight the arrow keys draw lines in; none: they only move the cursor.
    LineWeight line_drawing = LineWeight::none;

    // Shown, never stored: no page, file or step of the history holds it.
    std::optional<CellPosition> block_mark;
    // Lives until the program ends, through loads, clears and display switches.
    CellRectangle clipboard;

    // Where the fonts of big text come from; none: there are none.
    FontShelf* fonts = nullptr;
};

} // namespace gbw
