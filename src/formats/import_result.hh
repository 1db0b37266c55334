// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "screen.hh"

namespace gbw {

struct ImportOptions {
    // 40 or 80; 0 takes the file's own width when that is 40 or 80, and 80 otherwise.
    int columns = 0;
    DisplayKind display = DisplayKind::colour;
};

// What of a file the screen could not hold, for the user to hear about.
struct ImportCounts {
    int source_columns = 0;
    int source_rows = 0;
    int rows_cut = 0;            // rows below the 25th
    int rows_padded = 0;         // rows the file lacks, left blank
    int columns_cut = 0;         // columns right of the screen's width
    int columns_padded = 0;      // columns the file's rows lack, left blank
    int cells_missing = 0;       // cells of the last rows the file ends before, left blank
    int characters_replaced = 0; // characters code page 437 lacks, written as "?"
    int codes_ignored = 0;       // control codes, escape sequences and colours with no equivalent
    int cells_outside = 0;       // characters placed below or right of the screen
    bool palette_ignored = false;
    bool font_ignored = false;
    bool bright_backgrounds = false; // made for bright backgrounds, which the PC shows blinking
};

struct ImportResult {
    bool ok = false;
    std::string reason; // why the file was refused, when not ok
    Screen screen;
    ImportCounts counts;
};

// The screen's width for a file whose rows are `source_columns` wide.
int import_columns(const ImportOptions& options, int source_columns);

// A screen filled row by row from a file's grid of cells, cut or padded to fit.
class ScreenFiller {
  public:
    ScreenFiller(ImportResult& result, const ImportOptions& options, int source_columns,
                 int source_rows);
    // Whether row r (from 0) lands on the screen; rows below it need not be decoded.
    bool wanted(int r) const { return r < screen_rows; }
    // Row r's cells as the file holds them, two bytes each; fewer than the source width when
    // the file ends inside the row.
    void put_row(int r, std::span<const std::uint8_t> cells);

  private:
    ImportResult& result_;
    int source_columns_;
};

} // namespace gbw
