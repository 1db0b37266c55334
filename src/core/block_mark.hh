// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "coord.hh"

namespace gbw {

struct Editor;

struct CellPosition {
    Row row;
    Column column;
    friend constexpr bool operator==(const CellPosition&, const CellPosition&) = default;
};

// The rectangle between the block mark and the cursor, both corners included.
struct Block {
    Row top;
    Row bottom;
    Column left;
    Column right;
    int rows() const { return bottom.value - top.value + 1; }
    int columns() const { return right.value - left.value + 1; }
};

// Cells taken from the design as a rectangle, row by row: each a character, then its attribute
// byte.
struct CellRectangle {
    int rows = 0;
    int columns = 0;
    std::vector<std::uint8_t> bytes;
    bool empty() const { return rows == 0 || columns == 0; }
};

// The block while a mark is set, its right edge at most the design width.
std::optional<Block> marked_block(const Editor& ed);
// The block's last column on `row` that lies in the work area.
Column last_block_column(const Editor& ed, const Block& block, Row row);
// Shows the block on the machine, or no highlight without a mark.
void show_block_mark(Editor& ed);

} // namespace gbw
