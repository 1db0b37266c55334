// SPDX-License-Identifier: MIT
#pragma once

#include "core/editor.hh"

namespace gbw {

// Shift-F1 to Shift-F8: ask for a count (none typed counts as 1), refuse one outside the
// command's limits with the error buzz, then shift rows or cells of the cursor row by it.
void delete_rows_down(Editor& ed);
void delete_rows_up(Editor& ed);
void insert_rows_up(Editor& ed);
void insert_rows_down(Editor& ed);
void delete_cells_right(Editor& ed);
void delete_cells_left(Editor& ed);
void insert_cells_left(Editor& ed);
void insert_cells_right(Editor& ed);

// The shift operations alone, without prompt or limit check: the count must lie within the
// command's limits. Copied cells keep their character and attribute byte; freed cells become
// blank cells. The row operations beep once their rows have moved.
void delete_rows_down_at(Editor& ed, Row row, int count);
void delete_rows_up_at(Editor& ed, Row row, int count);
void insert_rows_up_at(Editor& ed, Row row, int count);
void insert_rows_down_at(Editor& ed, Row row, int count);
void delete_cells_right_at(Editor& ed, Row row, Column column, int count);
void delete_cells_left_at(Editor& ed, Row row, Column column, int count);
void insert_cells_left_at(Editor& ed, Row row, Column column, int count);
void insert_cells_right_at(Editor& ed, Row row, Column column, int count);

} // namespace gbw
