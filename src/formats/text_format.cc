// SPDX-License-Identifier: MIT
#include "text_format.hh"

#include "ansi_format.hh"
#include "cp437.hh"
#include "utf8.hh"

namespace gbw {

namespace {

// Converts between a screen and lines of plain text, in UTF-8 or raw code page 437. Export keeps
// the characters and drops the attributes. Import writes characters into a blank screen, so the
// attributes stay as the blank screen has them, and what does not fit is counted rather than
// treated as an error.
constexpr char32_t byte_order_mark = 0xFEFF;
constexpr int tab_width = 8;

} // namespace

PlainText encode_text(const Screen& screen, const TextOptions& options) {
    PlainText text;
    for (int r = 0; r < screen_rows; ++r) {
        const auto row = screen.row(r);
        int end = screen.columns;
        // The glyph decides, not the code or the attribute, so trailing blanks on a coloured
        // background go too. A blank row leaves just its line feed.
        while (end > 0 && cp437_glyph(row[2 * (end - 1)]) == U' ')
            --end;
        for (int c = 0; c < end; ++c) {
            const std::uint8_t code = row[2 * c];
            if (options.cp437) {
                const std::uint8_t safe = terminal_safe_code(code);
                // Counted in code page 437 mode alone; UTF-8 output leaves `replaced` at 0.
                if (safe != code) ++text.replaced;
                text.bytes += static_cast<char>(safe);
            } else {
                append_utf8(text.bytes, cp437_glyph(code));
            }
        }
        text.bytes += '\n';
    }
    return text;
}

ImportResult import_text(std::span<const std::uint8_t> file, const ImportOptions& options,
                         const TextOptions& text_options) {
    ImportResult result;
    const int columns = import_columns(options, 0);
    result.screen = Screen::blank(columns, options.display);
    ImportCounts& counts = result.counts;
    int row = 0, column = 0, longest = 0;
    bool line_has_text = false;
    // The column advances even past the right edge, so that the true line length is known: 83
    // characters in 80 columns count 3 cells outside and a length of 83. Text below the last row
    // is reported through rows_cut instead.
    auto put = [&](std::uint8_t code) {
        if (row < screen_rows && column < columns) {
            result.screen.row(row)[2 * column] = code;
        } else if (row < screen_rows) {
            ++counts.cells_outside;
        }
        ++column;
        line_has_text = true;
    };
    for (std::size_t at = 0; at < file.size();) {
        const std::uint8_t byte = file[at];
        if (byte == '\n' || byte == '\r') {
            ++at;
            // CR LF is one line end, and a lone CR or LF is one as well.
            if (byte == '\r' && at < file.size() && file[at] == '\n') ++at;
            longest = std::max(longest, column);
            ++row, column = 0, line_has_text = false;
            continue;
        }
        if (byte == '\t') {
            ++at;
            // A tab fills at least one cell: from column 3 it puts 5 blanks, from column 8 it puts
            // 8.
            do
                put(blank_character);
            while (column % tab_width != 0);
            continue;
        }
        if (text_options.cp437) {
            put(byte);
            ++at;
            continue;
        }
        const auto glyph = next_utf8(file, at);
        // `at` is already past the mark's three bytes, so this skips it only at the start of the
        // file.
        if (glyph == byte_order_mark && at <= 3) continue;
        const auto code = glyph ? cp437_code(*glyph) : std::nullopt;
        // Malformed UTF-8 and characters without a code both become "?" and are counted here.
        if (!code) ++counts.characters_replaced;
        put(code.value_or('?'));
    }
    longest = std::max(longest, column);
    // A last line without a line end counts if it has text: "a\nb" and "a\nb\n" are both 2 lines.
    const int lines = row + (line_has_text ? 1 : 0);
    counts.source_rows = lines;
    counts.source_columns = longest;
    counts.rows_cut = std::max(0, lines - screen_rows);
    result.ok = true;
    return result;
}

} // namespace gbw
