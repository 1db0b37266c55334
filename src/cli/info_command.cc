// SPDX-License-Identifier: MIT
#include "info_command.hh"

#include <array>
#include <string>
#include <vector>

#include "command_files.hh"
#include "formats/ascii_text.hh"
#include "formats/sauce.hh"
#include "formats/screen_file_format.hh"
#include "formats/visible_text.hh"

namespace gbw {

namespace {

// Prints a report on each screen file named: its display, sizes, completeness, attributes,
// blinking cells and any SAUCE record. For each file the bytes are read and decoded into a screen,
// the cells the file really holds are counted, and only then is the text put out, so a file that
// cannot be read leaves no partial report. Files are handled independently, and one failure shows
// in the exit status without stopping the rest.
constexpr std::array options{columns_option("the width the screen was made at (default 80)")};

// The record's texts are the file's own, in code page 437.
void describe_sauce(TextOut& out, const Sauce& s) {
    out << "  SAUCE:\n"
        << "    title:     " << visible_cp437(s.credits.title) << "\n"
        << "    author:    " << visible_cp437(s.credits.author) << "\n"
        << "    group:     " << visible_cp437(s.credits.group) << "\n"
        << "    date:      " << visible_cp437(s.date) << "\n"
        << "    file size: " << s.file_size << "\n"
        << "    type:      data " << int{s.data_type} << ", file " << int{s.file_type} << "\n"
        << "    tinfo:     " << s.tinfo1 << " " << s.tinfo2 << " " << s.tinfo3 << " " << s.tinfo4
        << "\n"
        << "    flags:     " << hex_h(s.flags, 2)
        << ((s.flags & sauce_ice_colours) ? " (iCE colours)" : "") << "\n"
        << "    font:      " << visible_cp437(s.font) << "\n";
    // A record without comments adds no line here.
    for (const std::string& comment : s.credits.comments)
        out << "    comment:   " << visible_cp437(comment) << "\n";
}

bool describe(CommandIo& io, const std::string& file, int columns) {
    std::vector<std::uint8_t> bytes;
    ScreenFileContent content;
    Screen screen;
    // The raw bytes are kept beside the decoded content because the file size and the SAUCE search
    // need the whole file, not just the image.
    if (!read_screen_input(io, file, columns, bytes, content, screen)) return false;
    // Only the cells the file holds, character and attribute.
    const auto cells =
        screen.cells().first(std::min(screen.cells().size(), content.image.size() / 2 * 2));
    // Indexed by the attribute byte itself, so its 256 entries cover every possible value.
    std::array<int, 256> counts{};
    int blinking = 0;
    // Cells are pairs of character and attribute, so the attribute is at the odd index. The span
    // was rounded down to an even length, which keeps i + 1 inside it even when the image ends
    // after a lone character byte.
    for (std::size_t i = 0; i < cells.size(); i += 2) {
        ++counts[cells[i + 1]];
        if (cell_look(screen.display, cells[i + 1]).blink) ++blinking;
    }
    const std::size_t expected = content.expected_length();
    const int held = int(cells.size() / 2);
    // Cells are stored row by row, so the missing ones are one run at the end. With 80 columns and
    // a 3000-byte image, held is 1500 of 2000 and missing is 500; 1500 / 80 + 1 gives row 19 and
    // 1500 % 80 + 1 gives column 61 as the first one lacking.
    const int missing = int(screen.cells().size() / 2) - held;
    std::string image = "complete";
    if (!content.complete)
        image = "incomplete, " + std::to_string(content.image.size()) + " of " +
                std::to_string(expected) + " bytes";
    if (missing > 0)
        image += "; " + count_of(missing, "cell", "cells") + " missing from row " +
                 std::to_string(held / screen.columns + 1) + ", column " +
                 std::to_string(held % screen.columns + 1) + " on";

    TextOut& out = io.out;
    out << input_name(file) << "\n"
        << "  display:        "
        << (screen.display == DisplayKind::colour ? "colour (B800h)" : "monochrome (B000h)") << "\n"
        << "  stored length:  " << content.length << " bytes\n"
        << "  file size:      " << bytes.size() << " bytes\n"
        << "  image:          " << image << "\n";
    // The hint is given only for a colour screen read at 80 columns; with --columns 40 it would
    // have nothing to suggest.
    if (columns == 80 && screen.display == DisplayKind::colour &&
        looks_like_40_columns(content.image))
        out << "  width:          looks like a 40-column design (nothing past its first 2000 "
               "bytes): try --columns 40\n";
    out << "  attributes:    ";
    // The first entry follows a space and each later one a comma, so no separator is left at the
    // end.
    const char* separator = " ";
    for (int a = 0; a < 256; ++a) {
        if (counts[a] == 0) continue;
        out << separator << hex_h(static_cast<unsigned>(a), 2) << " x " << counts[a];
        separator = ", ";
    }
    // Each held cell raises one count, so the loop prints nothing exactly when no cell is held.
    if (held == 0) out << " none";
    out << "\n  blinking cells: " << blinking << "\n";
    if (const auto found = find_sauce(bytes)) describe_sauce(out, found->sauce);
    return true;
}

} // namespace

int info_command(std::span<const std::string_view> args, CommandIo& io) {
    CommandLine line(info_subcommand, args, io);
    std::vector<std::string> files;
    int columns = default_columns;
    if (const auto status = screen_files_and_columns(line, files, columns)) return *status;

    // Once set to failure it stays so, whatever the later files give.
    int status = 0;
    for (const std::string& file : files)
        if (!describe(io, file, columns)) status = exit_failure;
    io.out.flush();
    return status;
}

const Subcommand info_subcommand{
    .name = "info",
    .synopsis = "FILE... [--columns 40|80]",
    .summary = "describe screen files",
    .description = "Describes each screen file: its display, stored length, file size, whether "
                   "the image is complete and which cells it lacks, whether it looks like a "
                   "40-column design, the attributes of the cells it holds with their counts, "
                   "the blinking cells, and the SAUCE record when it has one. Exits with 1 when "
                   "a file is not a screen file. A FILE of - is read from standard input.",
    .options = options,
    .operands = Operands::screen_files,
    .run = info_command,
};

} // namespace gbw
