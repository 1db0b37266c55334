// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "big_font.hh"
#include "system/font_shelf.hh"

namespace gbw {

// A font with the file it came from and its place there, both counted from 1, and its name:
// a TheDraw font's own, a FIGlet or TOIlet font's file name without the extension.
struct ShelfFont {
    std::string path;
    int number_in_file = 1;
    std::string name;
    BigFont font;
};

// A file that could not be read whole, and why.
struct FontProblem {
    std::string path;
    std::string reason;
};

// The fonts of one file, by what its bytes hold; a malformed TheDraw font ends the file's
// fonts, `problem` saying why. Given `drawn`, a FIGlet or TOIlet font keeps only the glyphs
// that text needs.
std::vector<ShelfFont> fonts_of_file(const FontFile& file, std::string& problem,
                                     FontUse use = FontUse::drawn,
                                     std::optional<std::u32string_view> drawn = std::nullopt);

// The fonts of the files numbered from 1, files in their order, fonts in file order; a
// malformed font ends its file's fonts.
struct ShelfFonts {
    std::vector<ShelfFont> fonts;
    std::vector<FontProblem> problems;
};

ShelfFonts shelf_fonts(const std::vector<FontFile>& files);
// The same for the files of a shelf that can be read.
ShelfFonts shelf_fonts(FontShelf& shelf);

// Font `number` of the shelf, or the first named `name` (case not minding), reading its files
// only as far as that one; none when no font is so numbered or named. The files that could
// not be read on the way go to `problems`. Given `drawn`, as fonts_of_file keeps it.
std::optional<ShelfFont> shelf_font(FontShelf& shelf, std::uint64_t number,
                                    std::vector<FontProblem>* problems = nullptr,
                                    std::optional<std::u32string_view> drawn = std::nullopt);
std::optional<ShelfFont> shelf_font_named(FontShelf& shelf, std::string_view name,
                                          std::vector<FontProblem>* problems = nullptr,
                                          std::optional<std::u32string_view> drawn = std::nullopt);

} // namespace gbw
