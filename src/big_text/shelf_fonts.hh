// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "system/font_shelf.hh"
#include "tdf_font.hh"

namespace gbw {

// A font with the file it came from and its place there, both counted from 1.
struct ShelfFont {
    std::string path;
    int number_in_file = 1;
    TdfFont font;
};

// A file that could not be read whole, and why.
struct FontProblem {
    std::string path;
    std::string reason;
};

// The fonts of the files numbered from 1, files in their order, fonts in file order; a
// malformed font ends its file's fonts.
struct ShelfFonts {
    std::vector<ShelfFont> fonts;
    std::vector<FontProblem> problems;
};

ShelfFonts shelf_fonts(const std::vector<FontFile>& files);
// The same for the files of a shelf that can be read.
ShelfFonts shelf_fonts(FontShelf& shelf);
// Font `number` of the shelf, reading its files only as far as that one; none for a number
// without a font.
std::optional<TdfFont> shelf_font(FontShelf& shelf, std::uint64_t number);

} // namespace gbw
