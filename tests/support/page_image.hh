// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/screen_primitives.hh"
#include "support/session.hh"

namespace gbw::test {

// A display page as Session::page() gives it, and the cells in it that tests set and compare.
using PageImage = std::vector<std::uint8_t>;

struct Cell {
    std::uint8_t character = ' ';
    std::uint8_t attribute = 0x07;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// Sets the editor up as start-up leaves it, with the editing cursor at row, column.
void prepare_at(Session& s, DisplayKind display, int width, int row, int column);

// Every display cell, all 25 rows by the display columns, gets `cell_at(row, column)`.
template <class CellAt> void fill_display(Session& s, CellAt cell_at) {
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= display_columns(s.editor); ++c) {
            const Cell cell = cell_at(r, c);
            store_cell(s.editor, Row(r), Column(c), cell.character, cell.attribute);
        }
}
// Every display cell holds `character` in `attribute`.
void fill_display(Session& s, std::uint8_t character, std::uint8_t attribute);

// A cell of a page image of the session's display, where cell_offset places it.
Cell cell_in(const Session& s, const PageImage& page, int row, int column);
void set_cell(const Session& s, PageImage& page, int row, int column, Cell cell);
// Blank cells over columns first to last of a row.
void set_blanks(const Session& s, PageImage& page, int row, int first, int last);

// Every display cell as in `expected`; a failure names the first three that differ.
::testing::AssertionResult page_is(const Session& s, const PageImage& expected);

// The editing cursor at row, column.
::testing::AssertionResult cursor_at(const Session& s, int row, int column);

} // namespace gbw::test
