// SPDX-License-Identifier: MIT
// Rasterises pixel-outline fonts of the PC's character ROMs at their native size into a C++
// source of bitmaps, so that the program needs no font file when it runs.
//   rom_font_rasteriser OUT.cc NAME FONT.ttf WIDTH HEIGHT [NAME FONT.ttf WIDTH HEIGHT]...
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "formats/cp437.hh"

namespace {

constexpr int max_width = 16;
constexpr int max_height = 16;

bool fail(const std::string& font, const std::string& reason) {
    std::fprintf(stderr, "rom_font_rasteriser: %s: %s\n", font.c_str(), reason.c_str());
    return false;
}

bool rasterise(FT_Library library, const std::string& name, const std::string& path, int width,
               int height, std::ostream& out) {
    if (width < 1 || width > max_width || height < 1 || height > max_height)
        return fail(path, "cell size out of range");
    FT_Face face;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) return fail(path, "cannot be read");
    // A pixel-outline font draws one dot as a fixed number of font units; the cell's height
    // in dots gives that number, and from it the one size at which every dot is one pixel.
    const int cell_units = face->ascender - face->descender;
    if (!FT_IS_SCALABLE(face) || cell_units <= 0 || face->units_per_EM * height % cell_units != 0)
        return fail(path, "not a pixel-outline font of this cell height");
    const int pixels_per_em = face->units_per_EM * height / cell_units;
    const int dot_units = cell_units / height;
    if (FT_Set_Pixel_Sizes(face, 0, pixels_per_em) != 0) return fail(path, "cannot be sized");
    const int baseline = face->ascender / dot_units;

    out << "extern const RomFont " << name << ";\nconst RomFont " << name << "{" << width << ", "
        << height << ", {{\n";
    for (int code = 0; code < 256; ++code) {
        const FT_UInt index = FT_Get_Char_Index(face, gbw::cp437_glyph(std::uint8_t(code)));
        if (index == 0) return fail(path, "has no glyph for character " + std::to_string(code));
        if (FT_Load_Glyph(face, index,
                          FT_LOAD_RENDER | FT_LOAD_NO_HINTING | FT_LOAD_TARGET_MONO |
                              FT_LOAD_MONOCHROME) != 0)
            return fail(path, "cannot render character " + std::to_string(code));
        const FT_GlyphSlot glyph = face->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        const int top = baseline - glyph->bitmap_top;
        const int left = glyph->bitmap_left;
        if (glyph->advance.x != width * 64 || bitmap.pixel_mode != FT_PIXEL_MODE_MONO)
            return fail(path, "character " + std::to_string(code) + " is not one cell wide");
        // A dot outside the cell never reached the screen, so it is left out.
        unsigned rows[max_height] = {};
        for (int y = 0; y < int(bitmap.rows); ++y)
            for (int x = 0; x < int(bitmap.width); ++x)
                if ((bitmap.buffer[y * bitmap.pitch + x / 8] >> (7 - x % 8)) & 1 && top + y >= 0 &&
                    top + y < height && left + x >= 0 && left + x < width)
                    rows[top + y] |= 0x8000u >> (left + x);
        out << "    {{";
        for (int y = 0; y < max_height; ++y) {
            char text[16];
            std::snprintf(text, sizeof text, "%s0x%04X", y ? ", " : "", rows[y]);
            out << text;
        }
        out << "}},\n";
    }
    out << "}}};\n\n";
    FT_Done_Face(face);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 6 || (argc - 2) % 4 != 0) {
        std::fputs("usage: rom_font_rasteriser OUT.cc NAME FONT.ttf WIDTH HEIGHT...\n", stderr);
        return 2;
    }
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0) return 1;
    std::ostringstream out;
    // The glyphs are the fonts' work, under their licence (fonts-pc, 2015-2016 VileR).
    out << "// SPDX-License-Identifier: CC-BY-SA-4.0\n"
        << "// Made by rom_font_rasteriser from the fonts named below; do not edit.\n"
        << "#include \"image/rom_font.hh\"\n\nnamespace gbw {\n\n";
    for (int i = 2; i < argc; i += 4) {
        out << "// " << argv[i + 1] << "\n";
        if (!rasterise(library, argv[i], argv[i + 1], std::atoi(argv[i + 2]),
                       std::atoi(argv[i + 3]), out))
            return 1;
    }
    out << "} // namespace gbw\n";
    FT_Done_FreeType(library);
    std::ofstream file(argv[1], std::ios::binary);
    file << out.str();
    file.close();
    return file ? 0 : 1;
}
