// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace gbw {

// The cursor's first and last scan line; a first line below the last wraps round the cell.
struct CursorShape {
    std::uint8_t first = 6;
    std::uint8_t last = 7;
    friend constexpr bool operator==(const CursorShape&, const CursorShape&) = default;
};

// The shapes a mode set gives the cursor on each adapter.
namespace standard_cursor {
inline constexpr CursorShape colour{6, 7};
inline constexpr CursorShape monochrome{11, 12};
} // namespace standard_cursor

} // namespace gbw
