/*
 * Prints screen files as terminal text. The arguments are read first, with a callback that adds
 * the colour option to the shared parsing of files and columns; the colour choice is then settled
 * once for the whole run. Files are loaded and printed in turn, and one that cannot be loaded
 * changes the exit status without stopping the rest.
 */
#include "show_command.hh"

#include <string>
#include <vector>

#include "command_files.hh"
#include "formats/terminal_text.hh"

namespace gbw {

namespace {

constexpr std::string_view help =
    "Usage: glyphboardwright show FILE... [--columns 40|80] [--color=auto|always|never]\n"
    "Prints each screen file to standard output in its colours, as the editor shows it, and\n"
    "resets the colours after each row; without colours, the characters alone. A FILE of - is\n"
    "read from standard input. Through a pager: glyphboardwright show --color=always Z1.HLP |\n"
    "less -R\n"
    "\n"
    "  --columns 40|80  the width the screen was made at (default 80); a 40-column screen\n"
    "                   takes two terminal columns a cell\n"
    "  --color=WHEN     auto (the default): colours when standard output is a terminal and\n"
    "                   NO_COLOR is unset or empty; always (also --color alone); never\n";

enum class Colours { automatic, always, never };

} // namespace

int show_command(std::span<const std::string_view> args, CommandIo& io) {
    CommandLine line("show", help, args, io);
    std::vector<std::string> files;
    int columns = default_columns;
    Colours colours = Colours::automatic;
    // Gives true whenever the argument is this option, even if its value is bad, so that the
    // shared parser does not take it for something else.
    const auto colour_option = [&] {
        if (!line.is("--color", "--colour")) return false;
        std::string_view v = "always";
        // A value is looked for only after an equals sign. In "--color never" the option means
        // always, and never is left as the next argument.
        if (line.operand().find('=') != std::string_view::npos && !line.value(v)) return true;
        if (v == "auto")
            colours = Colours::automatic;
        else if (v == "always")
            colours = Colours::always;
        else if (v == "never")
            colours = Colours::never;
        else
            line.usage_error("--color takes auto, always or never, not \"" + std::string(v) + "\"");
        return true;
    };
    if (const auto status = screen_files_and_columns(line, files, columns, colour_option))
        return *status;

    // An explicit always overrides both the terminal test and NO_COLOR, which count only in the
    // automatic case.
    const bool looks = colours == Colours::always ||
                       (colours == Colours::automatic && io.out_is_terminal && !io.no_colour);
    // colour_depth() is called only when colours are wanted.
    const ColourDepth depth = looks ? io.colour_depth() : ColourDepth::sixteen;
    int status = 0;
    for (const std::string& file : files) {
        Screen screen;
        if (!load_screen(io, file, columns, screen)) {
            status = exit_failure;
            continue;
        }
        // The heading comes after loading, so a file that failed gets none. It still counts
        // towards the number of files that decides whether headings appear.
        if (files.size() > 1) io.out << "==> " << input_name(file) << " <==\n";
        io.out << terminal_text(screen, depth, looks && io.looks);
    }
    io.out.flush();
    return status;
}

} // namespace gbw
