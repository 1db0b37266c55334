// SPDX-License-Identifier: MIT
#include "screen.hh"

namespace gbw {

// Fills the whole array whatever the width, so the bytes past a 40-column screen's cells are blank
// too.
Screen Screen::blank(int columns, DisplayKind display) {
    Screen s;
    s.columns = columns;
    s.display = display;
    for (std::size_t i = 0; i < s.bytes.size(); i += 2) {
        s.bytes[i] = blank_character;
        s.bytes[i + 1] = blank_attribute;
    }
    return s;
}

} // namespace gbw
