// SPDX-License-Identifier: MIT
#include "block_mark.hh"

#include <algorithm>

#include "screen_primitives.hh"

namespace gbw {

std::optional<Block> marked_block(const Editor& ed) {
    if (!ed.block_mark) return std::nullopt;
    const CellPosition mark = *ed.block_mark;
    const Column width(ed.display.design_width);
    // The mark may lie on any side of the cursor, so the corners are sorted here. Both columns are
    // capped at the design width: a mark at 60 and a cursor at 70 in a 40-column design give left
    // and right 40, one column wide.
    return Block{std::min(mark.row, ed.cursor_row), std::max(mark.row, ed.cursor_row),
                 std::min({mark.column, ed.cursor_column, width}),
                 std::min(std::max(mark.column, ed.cursor_column), width)};
}

Column last_block_column(const Editor& ed, const Block& block, Row row) {
    return std::min(block.right, last_usable_column(ed, row));
}

void show_block_mark(Editor& ed) {
    const std::optional<Block> block = marked_block(ed);
    if (!block) {
        ed.machine.set_highlight(std::nullopt);
        return;
    }
    // The highlight counts from 0, hence each less one; the first indicator row gets its own right
    // edge.
    ed.machine.set_highlight(
        Highlight{block->top.value - 1, block->bottom.value - 1, block->left.value - 1,
                  block->right.value - 1, first_indicator_row.value - 1,
                  last_block_column(ed, *block, first_indicator_row).value - 1});
}

} // namespace gbw
