// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "cell_look.hh"
#include "text_page.hh"

namespace gbw {

// One designed screen: 25 rows of 40 or 80 cells, each a character code and an attribute byte,
// row-major, character first, as the display adapter lays them out.
struct Screen {
    static constexpr int max_columns = 80;

    int columns = 80;
    DisplayKind display = DisplayKind::colour;
    std::array<std::uint8_t, 2 * screen_rows * max_columns> bytes{};

    // A screen of blank cells.
    static Screen blank(int columns, DisplayKind display);

    std::size_t cell_count() const { return static_cast<std::size_t>(screen_rows * columns); }
    // The cells in use: 25 x columns x 2 bytes.
    std::span<const std::uint8_t> cells() const { return {bytes.data(), 2 * cell_count()}; }
    std::span<std::uint8_t> cells() { return {bytes.data(), 2 * cell_count()}; }
    // One row's cells, rows counted from 0.
    std::span<const std::uint8_t> row(int r) const {
        return cells().subspan(static_cast<std::size_t>(2 * r * columns),
                               static_cast<std::size_t>(2 * columns));
    }
    std::span<std::uint8_t> row(int r) {
        return cells().subspan(static_cast<std::size_t>(2 * r * columns),
                               static_cast<std::size_t>(2 * columns));
    }

    friend bool operator==(const Screen& a, const Screen& b) {
        return a.columns == b.columns && a.display == b.display &&
               std::equal(a.cells().begin(), a.cells().end(), b.cells().begin());
    }
};

inline bool valid_columns(int columns) {
    return columns == 40 || columns == 80;
}

} // namespace gbw
