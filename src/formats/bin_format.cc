// SPDX-License-Identifier: MIT
#include "bin_format.hh"

#include "sauce.hh"

namespace gbw {

// Writes a screen's cells unchanged, with a SAUCE record after them when the options ask for it,
// and reads such bytes back. The cells alone do not tell the width, so the record carries it and
// the import prefers it to the options. The import cuts the record off, settles the width, derives
// the row count and hands whole cells to a ScreenFiller row by row.
std::string encode_bin(const Screen& screen, const BinOptions& options) {
    const auto cells = screen.cells();
    std::string out(cells.begin(), cells.end());
    if (!options.sauce) return out;
    Sauce sauce;
    sauce.credits = options.credits;
    sauce.date = options.date;
    sauce.file_size = static_cast<std::uint32_t>(cells.size());
    sauce.data_type = sauce_binary_text;
    // Half the width, to fit one byte: 80 columns are stored as 40, and import_bin doubles it.
    sauce.file_type = static_cast<std::uint8_t>(screen.columns / 2);
    // Viewers that read the width from TInfo1 instead of the file type find it there too.
    sauce.tinfo1 = static_cast<std::uint16_t>(screen.columns);
    sauce.flags = options.ice ? sauce_ice_colours : 0;
    sauce.font = sauce_vga_font;
    append_sauce(out, sauce);
    return out;
}

ImportResult import_bin(std::span<const std::uint8_t> file, const ImportOptions& options) {
    ImportResult result;
    std::span<const std::uint8_t> content = file;
    int source_columns = valid_columns(options.columns) ? options.columns : 80;
    if (const auto found = find_sauce(file)) {
        content = file.first(found->start);
        // Cells come in pairs, so an odd length ends in the end-of-file character.
        if (content.size() % 2 == 1 && content.back() == dos_end_of_file)
            content = content.first(content.size() - 1);
        const Sauce& s = found->sauce;
        // A width from the record counts only above zero, so it cannot make the divisor row_bytes
        // zero.
        if (s.data_type == sauce_binary_text && s.file_type > 0)
            source_columns = 2 * s.file_type;
        else if (s.tinfo1 > 0)
            source_columns = s.tinfo1;
        result.counts.bright_backgrounds = (s.flags & sauce_ice_colours) != 0;
    }
    const std::size_t row_bytes = 2 * static_cast<std::size_t>(source_columns);
    // Rounded up so that a short last row counts: 170 bytes at 160 a row make 2 rows.
    const int source_rows = static_cast<int>((content.size() + row_bytes - 1) / row_bytes);
    ScreenFiller filler(result, options, source_columns, source_rows);
    for (int r = 0; r < source_rows && filler.wanted(r); ++r) {
        const std::size_t at = static_cast<std::size_t>(r) * row_bytes;
        auto row = content.subspan(at, std::min(row_bytes, content.size() - at));
        // Clearing the low bit drops a character without its attribute: 7 bytes give 6.
        filler.put_row(r, row.first(row.size() & ~std::size_t{1}));
    }
    result.ok = true;
    return result;
}

} // namespace gbw
