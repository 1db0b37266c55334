// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "formats/import_result.hh"
#include "fuzz_check.hh"

namespace gbw::fuzz {

// The first byte of an importer target's input picks the options: the width asked for
// (the file's own, 40 or 80) and the display.
inline ImportOptions import_options(std::uint8_t choice) {
    constexpr int widths[] = {0, 40, 80};
    ImportOptions options;
    options.columns = widths[choice % 3];
    options.display = choice & 0x80 ? DisplayKind::monochrome : DisplayKind::colour;
    return options;
}

// What every importer promises, whatever the bytes: a reason for a refusal, otherwise a whole
// screen of 40 or 80 columns and counts that make sense.
inline void check_import(const ImportResult& result) {
    if (!result.ok) {
        check(!result.reason.empty(), "a refused file says why");
        return;
    }
    check(valid_columns(result.screen.columns), "40 or 80 columns");
    const ImportCounts& c = result.counts;
    for (const int n : {c.source_columns, c.source_rows, c.rows_cut, c.rows_padded, c.columns_cut,
                        c.columns_padded, c.cells_missing, c.characters_replaced, c.codes_ignored,
                        c.cells_outside})
        check(n >= 0, "no count below zero");
    check(c.rows_cut == 0 || c.rows_padded == 0, "rows are cut or padded, not both");
}

} // namespace gbw::fuzz
