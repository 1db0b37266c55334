#pragma once

#include <cstdint>
#include <string>

#include "attribute.hh"
#include "coord.hh"
#include "history.hh"
#include "platform/key_text.hh"
#include "platform/machine.hh"

namespace gbw {

enum class Display { monochrome = 1, colour = 2 };

struct CursorShape {
    std::uint8_t first = 6;
    std::uint8_t last = 7;
    friend constexpr bool operator==(const CursorShape&, const CursorShape&) = default;
};

// Which displays there are, which one shows the design, and how wide the design is.
struct DisplayState {
    bool monochrome_installed = false;
    bool colour_installed = false;
    Display active = Display::colour;
    int design_width = 80;
    CursorShape normal_cursor{6, 7};
    CursorShape block_cursor{0, 7};
};

// The one editor instance: everything the commands share, from start-up to quit.
struct Editor {
    explicit Editor(Machine& m) : machine(m) {}

    Machine& machine;

    Row cursor_row{1};
    Column cursor_column{1};
    int current_foreground = 7;
    int current_background = 0;
    KeyText key_text;
    std::uint8_t key_code = 0;
    int sound_switch = 1;
    bool first_start = false;

    AttributeTable attributes;
    DisplayState display;

    std::string file_prefix = "A:Z";
    std::string file_suffix = "HLP";
    std::string last_file_name;

    History history;
};

} // namespace gbw
