// SPDX-License-Identifier: MIT
#include "import_result.hh"

#include <algorithm>

namespace gbw {

// Fits a file's grid of cells to the screen: the constructor makes a blank screen of the width
// import_columns picks and counts what is cut or padded, then put_row copies rows over it. A valid
// requested width wins over the file's own; a 132-column file with no width asked for gets 80
// columns, so 52 are cut.
int import_columns(const ImportOptions& options, int source_columns) {
    if (valid_columns(options.columns)) return options.columns;
    return valid_columns(source_columns) ? source_columns : 80;
}

ScreenFiller::ScreenFiller(ImportResult& result, const ImportOptions& options, int source_columns,
                           int source_rows)
    : result_(result), source_columns_(source_columns) {
    const int columns = import_columns(options, source_columns);
    result_.screen = Screen::blank(columns, options.display);
    ImportCounts& c = result_.counts;
    c.source_columns = source_columns;
    c.source_rows = source_rows;
    c.rows_cut = std::max(0, source_rows - screen_rows);
    c.rows_padded = std::max(0, screen_rows - source_rows);
    c.columns_cut = std::max(0, source_columns - columns);
    c.columns_padded = std::max(0, columns - source_columns);
}

void ScreenFiller::put_row(int r, std::span<const std::uint8_t> cells) {
    if (!wanted(r)) return;
    // An odd last byte is half a cell and is dropped.
    const int held = static_cast<int>(cells.size() / 2);
    // An 80-column row with 30 cells held adds 50.
    result_.counts.cells_missing += std::max(0, source_columns_ - held);
    auto row = result_.screen.row(r);
    const std::size_t n = std::min(row.size(), 2 * static_cast<std::size_t>(held));
    std::copy_n(cells.begin(), n, row.begin());
}

} // namespace gbw
