// SPDX-License-Identifier: MIT
// A TheDraw font file read through the font folders' reader, and every character of each of its
// fonts drawn on a screen, over many lines.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "big_text/big_text.hh"
#include "big_text/tdf_font.hh"
#include "font_file.hh"

// Reads the same bytes by two routes, read_tdf and fonts_of_input, and requires the same number of
// fonts and the same problem text from both. Each font from read_tdf is then drawn at both
// alignments, and its names, glyph indices and glyph sizes are checked against their limits.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const gbw::TdfFile file = gbw::read_tdf(std::span<const std::uint8_t>(data, size));
    gbw::fuzz::check(!file.fonts.empty() || !file.problem.empty(), "a file without fonts says why");
    std::string problem;
    const std::vector<gbw::ShelfFont> read = gbw::fuzz::fonts_of_input(data, size, ".tdf", problem);
    // Bytes that begin as a FIGlet font or a ZIP archive are read as a FIGlet font, whatever the
    // file's name.
    const std::string_view start(reinterpret_cast<const char*>(data),
                                 std::min<std::size_t>(size, 5));
    // These inputs are left out of the comparison below, since the two routes may rightly differ
    // on them.
    const bool figlet = start == "flf2a" || start == "tlf2a" || start.starts_with("PK\x03\x04");
    gbw::fuzz::check(figlet || (read.size() == file.fonts.size() && problem == file.problem),
                     "the file reads as its bytes do");
    std::string every_character;
    for (int c = ' '; c <= '~'; ++c)
        every_character += static_cast<char>(c);
    // One full line, then 30 more that each start one character later, so the line lengths run
    // from 95 down to 66.
    std::string lines = every_character;
    for (int line = 0; line < 30; ++line)
        lines += "\n" + every_character.substr(static_cast<std::size_t>(line));
    // Two bytes for each cell of 25 rows by 80 columns, 4000 in all.
    std::array<std::uint8_t, 2 * 25 * 80> page{};
    std::array<int, 25> widths;
    widths.fill(80);
    gbw::Canvas canvas{page, 80, widths};
    for (const gbw::TdfFont& font : file.fonts) {
        for (const auto align : {gbw::BigTextAlign::top, gbw::BigTextAlign::bottom}) {
            // Starting close to the lower right corner sends long lines past both edges of the
            // canvas.
            gbw::BigTextPen pen = gbw::pen_at(20, 60);
            gbw::draw_big_text(canvas, font, {0x07, font.spacing % gbw::outline_styles}, pen, lines,
                               align);
            gbw::fuzz::check(pen.row >= 20 && pen.column >= 60, "the pen moves right and down");
        }
        gbw::fuzz::check(font.name.size() <= 12, "a name of 12 characters at most");
        for (const int index : font.glyph_index)
            gbw::fuzz::check(index >= -1 && index < static_cast<int>(font.glyphs.size()),
                             "glyphs are found where they are");
        // The counter is an int because a one-byte counter would never reach 256.
        for (int c = 0; c < 256; ++c)
            if (const gbw::Glyph* g = font.glyph_for(static_cast<std::uint8_t>(c)))
                gbw::fuzz::check(g->width < 256 && g->height < 256, "sizes of one byte");
        for (const gbw::Glyph& g : font.glyphs) {
            // Each row counts one extra, so empty rows count too: 3 rows of 4 cells make 15 and
            // need an input of at least 15 bytes.
            std::size_t cells = 0;
            for (const gbw::GlyphRow& row : g.rows)
                cells += row.cells.size() + 1;
            gbw::fuzz::check(cells <= size, "a glyph has no more cells and rows than bytes");
        }
    }
    return 0;
}
