// SPDX-License-Identifier: MIT
#include "shelf_fonts.hh"

#include <algorithm>
#include <functional>

#include "formats/ascii_text.hh"
#include "system/path_name.hh"
#include "zip_member.hh"

namespace gbw {

namespace {

// Turns font files, given as bytes or read from a shelf, into numbered and named fonts.
// fonts_of_file() picks the reader by content and name; shelf_fonts() gathers the fonts of all
// files, while shelf_font() and shelf_font_named() hand first_font() a test and stop at the first
// match. That search reads each file's fonts just far enough to count or name them, then reads a
// chosen FIGlet or TOIlet font a second time for drawing.
constexpr std::string_view tdf_start = "\x13TheDraw";

bool begins_as_tdf(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() >= tdf_start.size() &&
           std::equal(tdf_start.begin(), tdf_start.end(), bytes.begin(),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

// A FIGlet or TOIlet font however it is named (standard input, for one).
bool begins_as_figlet(const std::vector<std::uint8_t>& bytes) {
    // A file of fewer than 5 bytes gives a shorter view, which equals neither mark.
    const std::string_view start(reinterpret_cast<const char*>(bytes.data()),
                                 std::min<std::size_t>(bytes.size(), 5));
    return start == "flf2a" || start == "tlf2a" || is_zip(bytes);
}

// Goes through the shelf's fonts in their order until `wanted` takes one; the files `passed`
// names are not read.
std::optional<ShelfFont> first_font(FontShelf& shelf, std::vector<FontProblem>* problems,
                                    std::optional<std::u32string_view> drawn,
                                    const std::function<bool(const ShelfFont&)>& wanted,
                                    const std::function<bool(const std::string&)>& passed = {}) {
    for (const std::string& path : shelf.paths()) {
        if (passed && passed(path)) continue;
        FontFile file{path, {}};
        std::string reason;
        if (!shelf.read(path, file.bytes, reason)) {
            // An unreadable file takes no number, and the search goes on with the next.
            if (problems) problems->push_back({path, reason});
            continue;
        }
        // The fonts passed by are read only as far as counting and naming them takes.
        for (ShelfFont& font : fonts_of_file(file, reason, FontUse::found)) {
            // Asked once for each font, in order; shelf_font() relies on this, as its test counts
            // the calls.
            if (!wanted(font)) continue;
            // read_tdf() takes neither the use nor the text, so a TheDraw font is already whole
            // after the first reading.
            if (std::holds_alternative<TdfFont>(font.font)) return std::move(font);
            std::vector<ShelfFont> whole = fonts_of_file(file, reason, FontUse::drawn, drawn);
            if (!whole.empty()) return std::move(whole.front());
        }
    }
    return std::nullopt;
}

} // namespace

std::vector<ShelfFont> fonts_of_file(const FontFile& file, std::string& problem, FontUse use,
                                     std::optional<std::u32string_view> drawn) {
    std::vector<ShelfFont> fonts;
    problem.clear();
    // The TheDraw mark outranks the name, so such a file is read as TheDraw even under a FIGlet
    // name. Bytes with no known mark under another name also go to read_tdf(), which reports them
    // as no TheDraw file.
    if (!begins_as_tdf(file.bytes) && (is_figlet_name(file.path) || begins_as_figlet(file.bytes))) {
        FigletFile read = read_figlet(file.bytes, largest_font_file, use, drawn);
        problem = read.problem;
        if (read.font)
            fonts.push_back({file.path, 1, std::string(stem_of(file.path)), std::move(*read.font)});
        return fonts;
    }
    TdfFile read = read_tdf(file.bytes);
    // Can be set along with fonts: those before a malformed one are still handed on.
    problem = read.problem;
    int number = 1;
    for (TdfFont& font : read.fonts) {
        // Copied, not moved, so that the TdfFont keeps its name too.
        std::string name = font.name;
        fonts.push_back({file.path, number++, std::move(name), std::move(font)});
    }
    return fonts;
}

ShelfFonts shelf_fonts(const std::vector<FontFile>& files) {
    ShelfFonts shelf;
    for (const FontFile& file : files) {
        std::string problem;
        for (ShelfFont& font : fonts_of_file(file, problem))
            shelf.fonts.push_back(std::move(font));
        if (!problem.empty()) shelf.problems.push_back({file.path, problem});
    }
    return shelf;
}

ShelfFonts shelf_fonts(FontShelf& shelf) {
    std::vector<FontFile> files;
    for (const std::string& path : shelf.paths()) {
        FontFile file{path, {}};
        std::string reason;
        // A file that cannot be read is left out with no problem noted.
        if (shelf.read(path, file.bytes, reason)) files.push_back(std::move(file));
    }
    return shelf_fonts(files);
}

std::optional<ShelfFont> shelf_font(FontShelf& shelf, std::uint64_t number,
                                    std::vector<FontProblem>* problems,
                                    std::optional<std::u32string_view> drawn) {
    // Fonts count from 1; a 0 would match nothing and have every file read in vain.
    if (number == 0) return std::nullopt;
    std::uint64_t seen = 0;
    // With 3 fonts in the first file and 4 in the second, number 5 is the second file's second
    // font.
    return first_font(shelf, problems, drawn, [&](const ShelfFont&) { return ++seen == number; });
}

std::optional<ShelfFont> shelf_font_named(FontShelf& shelf, std::string_view name,
                                          std::vector<FontProblem>* problems,
                                          std::optional<std::u32string_view> drawn) {
    // A FIGlet or TOIlet font's name is its file's: no other such file need be read.
    return first_font(
        shelf, problems, drawn,
        [&](const ShelfFont& font) { return same_ignoring_case(font.name, name); },
        [&](const std::string& path) {
            // Files passed by here are not opened, so they add nothing to `problems` either.
            return is_figlet_name(path) && !same_ignoring_case(stem_of(path), name);
        });
}

} // namespace gbw
