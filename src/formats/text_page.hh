// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace gbw {

// The PC's text screen has 25 rows at either width and clears to spaces in light grey on
// black.
inline constexpr int screen_rows = 25;
inline constexpr std::uint8_t blank_character = 0x20;
inline constexpr std::uint8_t blank_attribute = 0x07;

// The cells of row `row` (from 1) that designs are drawn in at `width`: the last two rows keep
// their last cell for the editor's command indicators.
constexpr int work_area_columns(int row, int width) {
    return row > screen_rows - 2 ? width - 1 : width;
}

// Ctrl-Z: where DOS ends a text file, and a viewer stops reading.
inline constexpr std::uint8_t dos_end_of_file = 0x1A;

} // namespace gbw
