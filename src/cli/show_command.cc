#include "show_command.hh"

#include <string>
#include <vector>

#include "formats/terminal_text.hh"

namespace gbw {

namespace {

constexpr std::string_view help =
    "Usage: glyphboardwright show FILE... [--columns 40|80]\n"
    "Prints each screen file to standard output in its colours, as the editor shows it, and\n"
    "resets the colours after each row. Works in a pipe: glyphboardwright show Z1.HLP | less -R\n"
    "A FILE of - is read from standard input.\n"
    "\n"
    "  --columns 40|80  the width the screen was made at (default 80); a 40-column screen\n"
    "                   takes two terminal columns a cell\n";

} // namespace

int show_command(std::span<const std::string_view> args, CommandIo& io) {
    CommandLine line("show", help, args, io);
    std::vector<std::string> files;
    int columns = default_columns;
    if (const auto status = screen_files_and_columns(line, files, columns)) return *status;

    const ColourDepth depth = io.colour_depth();
    int status = 0;
    for (const std::string& file : files) {
        Screen screen;
        if (!load_screen(io, file, columns, screen)) {
            status = exit_failure;
            continue;
        }
        if (files.size() > 1) io.out << "==> " << input_name(file) << " <==\n";
        io.out << terminal_text(screen, depth, io.looks);
    }
    io.out.flush();
    return status;
}

} // namespace gbw
