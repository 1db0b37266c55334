// SPDX-License-Identifier: MIT
#include "chars_command.hh"

#include <cstdio>
#include <string>

#include "formats/cp437.hh"
#include "formats/utf8.hh"

namespace gbw {

namespace {

// Builds the character table as one UTF-8 string and writes it to the command's output. The
// arguments are walked to their end first: an operand or an unknown option ends the walk with a
// usage error, and the table is built only when neither help nor an error came up.
constexpr int side = 16;

// Each row: its first code in decimal and in hex, then its 16 glyphs, four columns apiece.
std::string table() {
    std::string out = "Code page 437: a character's code is its row's plus its column's.\n\n";
    char text[16];
    out += "          ";
    for (int column = 0; column < side; ++column) {
        std::snprintf(text, sizeof text, " %+3d", column);
        out += text;
    }
    out += "\n  dec  hex";
    for (int column = 0; column < side; ++column) {
        std::snprintf(text, sizeof text, "  +%X", column);
        out += text;
    }
    out += '\n';
    for (int row = 0; row < side; ++row) {
        // Ten characters wide, like the start of both header lines, so that the columns line up:
        // row 11 gives "  176  B0h".
        std::snprintf(text, sizeof text, "%5d  %02Xh", row * side, row * side);
        out += text;
        for (int column = 0; column < side; ++column) {
            out += "   ";
            append_utf8(out, cp437_glyph(static_cast<std::uint8_t>(row * side + column)));
        }
        // Cuts plain spaces off the row's end. The search always stops inside this row, since the
        // row's own codes end in "h" and come before the glyphs.
        out.erase(out.find_last_not_of(' ') + 1);
        out += '\n';
    }
    return out;
}

} // namespace

int chars_command(std::span<const std::string_view> args, CommandIo& io) {
    CommandLine line(chars_subcommand, args, io);
    while (line.next()) {
        if (line.is_operand())
            line.usage_error("takes no file");
        else
            line.unknown();
    }
    if (line.helped()) return 0;
    if (line.failed()) return exit_usage;
    io.out << table();
    return 0;
}

const Subcommand chars_subcommand{
    .name = "chars",
    .summary = "print the 256 characters with their codes, for Alt-K",
    .description = "Prints the 256 characters of code page 437 as a table of 16 rows of 16, as "
                   "the terminal shows them, with their codes: a character's code is its row's "
                   "code plus its column's, in decimal or in hex. In the editor, Alt-K, the code "
                   "in decimal and Enter type it.\nCodes 0, 32 and 255 show as blanks. The same "
                   "text goes into a pipe.",
    .run = chars_command,
};

} // namespace gbw
