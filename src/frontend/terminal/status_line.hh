// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/editor.hh"
#include "platform/adapter.hh"

namespace gbw {

// The line under the design, as wide as the design is shown, in the terminal's own colours
// but for one sample cell in the current attribute.
inline constexpr int status_columns = 80;

struct StatusLine {
    std::array<char32_t, status_columns> glyphs{};
    // The column of the sample cell, shown in `sample_attribute` on a `sample_kind` display.
    int sample_column = -1;
    std::uint8_t sample_attribute = 0;
    DisplayKind sample_kind = DisplayKind::colour;
    friend bool operator==(const StatusLine&, const StatusLine&) = default;
};

// What the front end knows beside the editor state.
struct StatusSound {
    bool sound_plays = true;
    // How many sounds the editor had made when the last keys were typed: the last sound is
    // named while there are more.
    std::uint32_t sounds_at_keys = 0;
};

// The cursor's row and column, the current attribute (a sample, its colour numbers and the
// attribute table entry it equals), the display and design width, the block or the waiting
// prompt, a mark while the design differs from its last save or load, the sound, the tone and
// the line drawing.
StatusLine status_line(const Editor& ed, const StatusSound& sound);

// The glyphs as UTF-8 without the blanks at the end.
std::string status_text(const StatusLine& line);

} // namespace gbw
