// A TheDraw font file read, every font's glyphs looked up in both cases.
#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/tdf_font.hh"
#include "fuzz_check.hh"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const gbw::TdfFile file = gbw::read_tdf(std::span<const std::uint8_t>(data, size));
    gbw::fuzz::check(!file.fonts.empty() || !file.problem.empty(), "a file without fonts says why");
    std::size_t cells = 0;
    for (const gbw::TdfFont& font : file.fonts) {
        gbw::fuzz::check(font.name.size() <= 12, "a name of 12 characters at most");
        for (const int index : font.glyph_index)
            gbw::fuzz::check(index >= -1 && index < static_cast<int>(font.glyphs.size()),
                             "glyphs are found where they are");
        for (int c = 0; c < 256; ++c)
            if (const gbw::Glyph* g = font.glyph_for(static_cast<std::uint8_t>(c)))
                gbw::fuzz::check(g->width < 256 && g->height < 256, "sizes of one byte");
        for (const gbw::Glyph& g : font.glyphs)
            for (const gbw::GlyphRow& row : g.rows)
                cells += row.cells.size() + 1;
    }
    gbw::fuzz::check(cells <= size, "no more cells and rows than the file has bytes");
    return 0;
}
