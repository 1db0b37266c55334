/*
 * Prints screen files as coloured terminal text, one after another. The whole command line is read
 * first, so a usage error stops the command before a file is loaded.
 */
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
    "\n"
    "  --columns 40|80  the width the screen was made at (default 80); a 40-column screen\n"
    "                   takes two terminal columns a cell\n";

} // namespace

int show_command(std::span<const std::string_view> args, CommandIo& io) {
    CommandLine line("show", args, io);
    std::vector<std::string> files;
    int columns = 80;
    while (line.next()) {
        if (line.is("--help")) {
            io.out << help;
            // Returns at once, so arguments after --help are not looked at.
            return 0;
        }
        if (line.is("--columns"))
            line.columns(columns);
        else if (line.is_operand())
            files.emplace_back(line.operand());
        else
            line.unknown();
    }
    // Tested only when the line had no error so far, which spares the user a second message.
    if (!line.failed() && files.empty()) line.usage_error("give at least one screen file");
    if (line.failed()) return exit_usage;

    const ColourDepth depth = io.colour_depth();
    int status = 0;
    for (const std::string& file : files) {
        Screen screen;
        if (!load_screen(io, file, columns, screen)) {
            // A file that fails to load does not stop the rest; the exit status still reports the
            // failure at the end.
            status = exit_failure;
            continue;
        }
        // Decided by the files named, not by those that loaded.
        if (files.size() > 1) io.out << "==> " << file << " <==\n";
        io.out << terminal_text(screen, depth);
    }
    io.out.flush();
    return status;
}

} // namespace gbw
