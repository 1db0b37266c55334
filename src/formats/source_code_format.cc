// SPDX-License-Identifier: MIT
#include "source_code_format.hh"

#include <cstdint>
#include <span>

#include "ascii_text.hh"
#include "screen_file_format.hh"

namespace gbw {

namespace {

// The longest line the PC's BASIC takes is 255 characters: the number and 20 cells of
// "255,255," fit.
constexpr int cells_per_data_line = 20;
// The seven program lines take 60000 to 60060 and so stay below the DATA block, whose highest
// number is 61253; both lie under BASIC's limit of 65529.
constexpr int basic_first_line = 60000;
constexpr int basic_data_line = 61000;

// The description and the DEF SEG line both take the segment from here, so the text and the
// address poked to agree.
std::uint16_t segment_of(const Screen& screen) {
    return screen.display == DisplayKind::colour ? colour_segment : monochrome_segment;
}

// "NAME: 25 rows of 80 cells for the colour display (segment B800h), 4000 bytes".
std::string description(const Screen& screen, std::string_view name) {
    // The name goes in unescaped, between comment marks in C; an identifier cannot hold the
    // characters that would close the comment.
    return std::string(name) + ": " + std::to_string(screen_rows) + " rows of " +
           std::to_string(screen.columns) + " cells for the " +
           (screen.display == DisplayKind::colour ? "colour" : "monochrome") +
           " display (segment " + hex(segment_of(screen), 4) + "h), " +
           std::to_string(screen.cells().size()) + " bytes";
}

constexpr char cells_explained[] = "a character and its attribute for each cell, row by row";

// "0x20, 0x07, ..." as a C or nasm initialiser of one row.
std::string hex_list(std::span<const std::uint8_t> bytes) {
    // No comma follows the last byte, because a nasm row goes straight on to its comment while
    // c_array adds its own comma.
    std::string list;
    for (const std::uint8_t b : bytes) {
        if (!list.empty()) list += ", ";
        list += "0x" + hex(b, 2);
    }
    return list;
}

// `storage` is joined directly to "const", so it must be empty or end in a space, as "static "
// does.
std::string c_array(const Screen& screen, std::string_view name, std::string_view storage) {
    std::string out = "/* " + description(screen, name) + ":\n   " + cells_explained + ". */\n";
    out += std::string(storage) + "const unsigned char " + std::string(name) + "[" +
           std::to_string(screen.cells().size()) + "] = {\n";
    // The last row keeps its comma too, which C and C++ allow in an initialiser.
    for (int r = 0; r < screen_rows; ++r)
        out += "    /* row " + std::to_string(r + 1) + " */ " + hex_list(screen.row(r)) + ",\n";
    out += "};\n";
    return out;
}

} // namespace

std::string encode_c(const Screen& screen, std::string_view name) {
    return c_array(screen, name, "");
}

std::string encode_c_header(const Screen& screen, std::string_view name) {
    const std::string guard = std::string(name) + "_H";
    return "#ifndef " + guard + "\n#define " + guard + "\n\n" + c_array(screen, name, "static ") +
           "\n#endif\n";
}

std::string encode_assembly(const Screen& screen, std::string_view name) {
    std::string out = "; " + description(screen, name) + ":\n; " + cells_explained + ".\n";
    // "$" makes the name a label even where nasm would read a register or a keyword (ax, abs).
    out += "$" + std::string(name) + ":\n";
    for (int r = 0; r < screen_rows; ++r)
        out += "    db " + hex_list(screen.row(r)) + " ; row " + std::to_string(r + 1) + "\n";
    return out;
}

std::string encode_basic(const Screen& screen, std::string_view name) {
    const auto cells = screen.cells();
    int number = basic_first_line;
    std::string out;
    // Numbers and appends one program line, then steps by 10: 60000, 60010 and so on. The DATA
    // lines bypass it because their numbers come from the row.
    auto line = [&](const std::string& text) {
        out += std::to_string(number) + " " + text + "\r\n";
        number += 10;
    };
    line("REM " + description(screen, name));
    // The mode is set before any POKE, since changing the width clears the screen. KEY OFF frees
    // row 25 from the function key line.
    line("KEY OFF: SCREEN 0: WIDTH " + std::to_string(screen.columns));
    line("DEF SEG = &H" + hex(segment_of(screen), 4));
    // In a merged program READ would otherwise start at the first DATA line of the host; 61010 is
    // the first one of row 1.
    line("RESTORE " + std::to_string(basic_data_line + 10));
    // FOR includes its upper bound, hence the minus one: 4000 bytes are poked at offsets 0 to
    // 3999.
    line("FOR I = 0 TO " + std::to_string(cells.size() - 1) + ": READ B: POKE I, B: NEXT I");
    // Without an address this returns BASIC to its own data segment.
    line("DEF SEG");
    line("END");
    // Row r's DATA lines, r counted from 1, are numbered 61000 + 10 r + 0, 1, ...
    for (int r = 0; r < screen_rows; ++r) {
        const auto row = screen.row(r);
        // An 80-column row gives parts 0 to 3, a 40-column row 0 and 1. The width must be a
        // multiple of 20, or the last subspan would run past the row.
        for (int part = 0; part * cells_per_data_line < screen.columns; ++part) {
            std::string data;
            for (const std::uint8_t b :
                 row.subspan(static_cast<std::size_t>(2 * part * cells_per_data_line),
                             static_cast<std::size_t>(2 * cells_per_data_line))) {
                if (!data.empty()) data += ",";
                data += std::to_string(b);
            }
            // Row 25, part 3 becomes 61000 + 250 + 3 = 61253. The step of 10 a row leaves room for
            // ten parts before numbers collide.
            out += std::to_string(basic_data_line + 10 * (r + 1) + part) + " DATA " + data + "\r\n";
        }
    }
    return out;
}

} // namespace gbw
