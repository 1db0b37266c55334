// SPDX-License-Identifier: MIT
#include "shelf_fonts.hh"

namespace gbw {

ShelfFonts shelf_fonts(const std::vector<FontFile>& files) {
    ShelfFonts shelf;
    for (const FontFile& file : files) {
        TdfFile read = read_tdf(file.bytes);
        if (!read.problem.empty()) shelf.problems.push_back({file.path, read.problem});
        int number = 1;
        for (TdfFont& font : read.fonts)
            shelf.fonts.push_back({file.path, number++, std::move(font)});
    }
    return shelf;
}

ShelfFonts shelf_fonts(FontShelf& shelf) {
    std::vector<FontFile> files;
    for (const std::string& path : shelf.paths()) {
        FontFile file{path, {}};
        if (shelf.read(path, file.bytes)) files.push_back(std::move(file));
    }
    return shelf_fonts(files);
}

std::optional<TdfFont> shelf_font(FontShelf& shelf, std::uint64_t number) {
    if (number == 0) return std::nullopt;
    std::uint64_t before = 0; // fonts of the files read so far
    for (const std::string& path : shelf.paths()) {
        std::vector<std::uint8_t> bytes;
        if (!shelf.read(path, bytes)) continue;
        TdfFile file = read_tdf(bytes);
        if (number - before <= file.fonts.size()) return std::move(file.fonts[number - before - 1]);
        before += file.fonts.size();
    }
    return std::nullopt;
}

} // namespace gbw
