// SPDX-License-Identifier: MIT
#include "marked_block.hh"

#include <cstdint>
#include <optional>
#include <string>

#include "core/block_mark.hh"
#include "core/screen_primitives.hh"
#include "formats/cp437.hh"
#include "formats/cp437_turns.hh"
#include "formats/text_page.hh"
#include "formats/utf8.hh"
#include "prompt/sounds.hh"

namespace gbw {

namespace {

// A default Cell is the blank one, which cut_block writes and take_cells uses as padding. Blank
// means both bytes match: a space in another attribute is not blank, so paste_block_over still
// writes it.
struct Cell {
    std::uint8_t character = blank_character;
    std::uint8_t attribute = blank_attribute;
    bool blank() const { return character == blank_character && attribute == blank_attribute; }
};

Cell read_cell(const Editor& ed, Row row, Column column) {
    return {read_character(ed, row, column), read_attribute(ed, row, column)};
}

void write_cell(Editor& ed, Row row, Column column, Cell cell) {
    store_cell(ed, row, column, cell.character, cell.attribute);
}

// Calls `f` with each cell of the block that lies in the work area, row by row.
template <class F> void for_each_cell(const Editor& ed, const Block& block, F f) {
    for (Row row = block.top; row <= block.bottom; row += 1) {
        // Asked anew for each row, since rows may end at different columns. A row that ends left
        // of the block gets no call.
        const Column last = last_block_column(ed, block, row);
        for (Column column = block.left; column <= last; column += 1)
            f(row, column);
    }
}

// Cells outside the work area (the indicator cells) are taken as blank cells.
CellRectangle take_cells(const Editor& ed, const Block& block) {
    // Two bytes a cell, character then attribute, so the cell in row r and column c, counted from
    // 0, starts at 2 * (r * columns + c): with 10 columns, row 1 and column 3 start at byte 26.
    // Cells outside the work area are padded and not skipped, because clipboard_text and paste
    // count on this layout.
    CellRectangle cells{block.rows(), block.columns(), {}};
    cells.bytes.reserve(static_cast<std::size_t>(2 * cells.rows * cells.columns));
    for (Row row = block.top; row <= block.bottom; row += 1) {
        const Column last = last_block_column(ed, block, row);
        for (Column column = block.left; column <= block.right; column += 1) {
            const Cell cell = column <= last ? read_cell(ed, row, column) : Cell{};
            cells.bytes.push_back(cell.character);
            cells.bytes.push_back(cell.attribute);
        }
    }
    return cells;
}

// Rows joined by newlines, each without its trailing blanks, as the terminal shows the glyphs.
std::string clipboard_text(const CellRectangle& cells) {
    std::string text;
    for (int r = 0; r < cells.rows; ++r) {
        if (r > 0) text += '\n';
        const std::size_t start = text.size();
        // The length of the text up to the last glyph in this row that is not a space. It is
        // counted in bytes, as a glyph may take several in UTF-8. Cutting back to it drops the
        // trailing spaces, and a row of nothing but spaces becomes an empty line.
        std::size_t kept = start;
        for (int c = 0; c < cells.columns; ++c) {
            const char32_t glyph =
                cp437_glyph(cells.bytes[static_cast<std::size_t>(2 * (r * cells.columns + c))]);
            append_utf8(text, glyph);
            if (glyph != U' ') kept = text.size();
        }
        text.resize(kept);
    }
    return text;
}

// The block, or the error buzz when no mark is set.
std::optional<Block> block_or_buzz(Editor& ed) {
    std::optional<Block> block = marked_block(ed);
    if (!block) error_buzz(ed);
    return block;
}

// The common end of the commands that succeed. They work on their own copy of the block, so
// clearing the mark here takes nothing from them.
void done(Editor& ed) {
    ed.block_mark.reset();
    tick(ed);
}

// The block copied, or none after the error buzz.
std::optional<Block> copy_into_clipboard(Editor& ed) {
    const std::optional<Block> block = block_or_buzz(ed);
    if (!block) return block;
    ed.clipboard = take_cells(ed, *block);
    // The text is made from the cells just taken, so both clipboards hold the same block.
    ed.machine.hand_to_clipboard(clipboard_text(ed.clipboard));
    return block;
}

// With `over` set, blank clipboard cells are skipped and what lies under them shows through;
// otherwise they are written like the rest.
void paste(Editor& ed, bool over) {
    const CellRectangle& cells = ed.clipboard;
    if (cells.empty()) {
        error_buzz(ed);
        return;
    }
    for (int r = 0; r < cells.rows; ++r) {
        const Row row = ed.cursor_row + r;
        if (row > screen_rows) break;
        const Column last = last_usable_column(ed, row);
        for (int c = 0; c < cells.columns; ++c) {
            const Column column = ed.cursor_column + c;
            // The rest of this clipboard row lies further right still, so it is dropped. With the
            // cursor in column 78 of a row that ends at 80, a clipboard 5 columns wide pastes its
            // first three.
            if (column > last) break;
            const auto at = static_cast<std::size_t>(2 * (r * cells.columns + c));
            const Cell cell{cells.bytes[at], cells.bytes[at + 1]};
            if (over && cell.blank()) continue;
            write_cell(ed, row, column, cell);
        }
    }
    done(ed);
}

} // namespace

void toggle_block_mark(Editor& ed) {
    if (ed.block_mark) {
        ed.block_mark.reset();
        beep(ed);
        return;
    }
    ed.block_mark = CellPosition{ed.cursor_row, ed.cursor_column};
    tick(ed);
}

void copy_block(Editor& ed) {
    // Without a block the buzz has already sounded, and there is no mark to clear.
    if (copy_into_clipboard(ed)) done(ed);
}

void cut_block(Editor& ed) {
    // The copy must come before the blanking, or the clipboard would receive the blanks.
    const std::optional<Block> block = copy_into_clipboard(ed);
    if (!block) return;
    for_each_cell(ed, *block, [&](Row row, Column column) { write_cell(ed, row, column, Cell{}); });
    done(ed);
}

void paste_block(Editor& ed) {
    paste(ed, false);
}

void paste_block_over(Editor& ed) {
    paste(ed, true);
}

void recolour_block(Editor& ed) {
    const std::optional<Block> block = block_or_buzz(ed);
    if (!block) return;
    const std::uint8_t attribute = compose_attribute(ed.current_foreground, ed.current_background);
    for_each_cell(ed, *block, [&](Row row, Column column) {
        write_cell(ed, row, column, {read_character(ed, row, column), attribute});
    });
    done(ed);
}

void fill_block(Editor& ed) {
    const std::optional<Block> block = block_or_buzz(ed);
    if (!block) return;
    // Read once, before the first write, so that each cell gets the same character and attribute.
    const Cell fill = read_cell(ed, ed.cursor_row, ed.cursor_column);
    for_each_cell(ed, *block, [&](Row row, Column column) { write_cell(ed, row, column, fill); });
    done(ed);
}

// Each row's cells in the work area change places end for end, so mirroring twice gives the
// block back.
void mirror_block(Editor& ed) {
    const std::optional<Block> block = block_or_buzz(ed);
    if (!block) return;
    const auto turned = [](Cell cell) {
        return Cell{cp437_mirrored(cell.character), cell.attribute};
    };
    for (Row row = block->top; row <= block->bottom; row += 1) {
        Column left = block->left;
        Column right = last_block_column(ed, *block, row);
        // Columns 3 to 7 swap as 3 with 7 and 4 with 6, then 5 meets itself. That last round is
        // needed: the middle cell stays in place, but its glyph must still be turned. Both cells
        // of a pair are read before either is written, so neither is lost.
        for (; left <= right; left += 1, right -= 1) {
            const Cell a = read_cell(ed, row, left);
            const Cell b = read_cell(ed, row, right);
            write_cell(ed, row, left, turned(b));
            write_cell(ed, row, right, turned(a));
        }
    }
    done(ed);
}

// The same for each column, over the rows where that column lies in the work area.
void flip_block(Editor& ed) {
    const std::optional<Block> block = block_or_buzz(ed);
    if (!block) return;
    const auto turned = [](Cell cell) {
        return Cell{cp437_flipped(cell.character), cell.attribute};
    };
    for (Column column = block->left; column <= block->right; column += 1) {
        Row top = block->top;
        Row bottom = block->bottom;
        // Leaves out rows at the bottom of the block that end before this column. If none reaches
        // it, bottom passes top and the loop below does nothing.
        while (bottom >= top && column > last_usable_column(ed, bottom))
            bottom -= 1;
        // As in mirror_block, the middle row of an odd number is paired with itself, so that its
        // glyph is turned too.
        for (; top <= bottom; top += 1, bottom -= 1) {
            const Cell a = read_cell(ed, top, column);
            const Cell b = read_cell(ed, bottom, column);
            write_cell(ed, top, column, turned(b));
            write_cell(ed, bottom, column, turned(a));
        }
    }
    done(ed);
}

} // namespace gbw
