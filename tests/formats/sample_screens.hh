// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "formats/screen.hh"

namespace gbw::test {

// Every byte value as a character and as an attribute, in varying neighbours.
inline Screen every_byte_screen(int columns, DisplayKind display = DisplayKind::colour) {
    Screen s = Screen::blank(columns, display);
    auto cells = s.cells();
    for (std::size_t i = 0; i < cells.size() / 2; ++i) {
        cells[2 * i] = static_cast<std::uint8_t>(i);
        // As 7 is odd, 256 cells in a row take 256 different attributes. The added i / 256 shifts
        // the next round: character 1 has attribute 7 in cell 1 and 8 in cell 257.
        cells[2 * i + 1] = static_cast<std::uint8_t>(i * 7 + i / 256);
    }
    return s;
}

inline void put_text(Screen& s, int row, int column, std::string_view text,
                     std::uint8_t attribute) {
    auto cells = s.row(row);
    for (std::size_t k = 0; k < text.size(); ++k) {
        // Bytes go in as code page codes, not as UTF-8, and the text must end within the row.
        cells[2 * (column + k)] = static_cast<std::uint8_t>(text[k]);
        cells[2 * (column + k) + 1] = attribute;
    }
}

inline std::span<const std::uint8_t> bytes_of(const std::string& s) {
    // The span points into the string, which must outlive it; a temporary lasts just to the end of
    // the calling statement.
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

inline std::string row_text(const Screen& s, int row) {
    std::string text;
    const auto cells = s.row(row);
    for (std::size_t i = 0; i < cells.size(); i += 2)
        text += static_cast<char>(cells[i]);
    return text;
}

} // namespace gbw::test
