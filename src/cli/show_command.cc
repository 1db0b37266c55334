#include "show_command.hh"

#include <array>
#include <string>
#include <vector>

#include "command_files.hh"
#include "formats/terminal_text.hh"
#include "subcommand.hh"

namespace gbw {

namespace {

enum class Colours { automatic, always, never };

constexpr std::array colour_choices{Choice{"auto", int(Colours::automatic)},
                                    Choice{"always", int(Colours::always)},
                                    Choice{"never", int(Colours::never)}};

constexpr std::array options{
    columns_option("the width the screen was made at (default 80); a 40-column screen takes two "
                   "terminal columns a cell"),
    OptionRow{.name = "--color",
              .kind = ValueKind::choice,
              .value = "WHEN",
              .choices = colour_choices,
              .alone = "always",
              .help = "auto (the default): colours when standard output is a terminal and "
                      "NO_COLOR is unset or empty; always (also --color alone); never",
              .other_name = "--colour"},
};

} // namespace

int show_command(std::span<const std::string_view> args, CommandIo& io) {
    CommandLine line(show_subcommand, args, io);
    std::vector<std::string> files;
    int columns = default_columns;
    Colours colours = Colours::automatic;
    const auto colour_option = [&] {
        if (!line.is("--color")) return false;
        line.choice(colours);
        return true;
    };
    if (const auto status = screen_files_and_columns(line, files, columns, colour_option))
        return *status;

    const bool looks = colours == Colours::always ||
                       (colours == Colours::automatic && io.out_is_terminal && !io.no_colour);
    const ColourDepth depth = looks ? io.colour_depth() : ColourDepth::sixteen;
    int status = 0;
    for (const std::string& file : files) {
        Screen screen;
        if (!load_screen(io, file, columns, screen)) {
            status = exit_failure;
            continue;
        }
        if (files.size() > 1) io.out << "==> " << input_name(file) << " <==\n";
        io.out << terminal_text(screen, depth, looks && io.looks);
    }
    io.out.flush();
    return status;
}

const Subcommand show_subcommand{
    .name = "show",
    .synopsis = "FILE... [--columns 40|80] [--color=auto|always|never]",
    .summary = "print screens to the terminal in their colours",
    .description = "Prints each screen file to standard output in its colours, as the editor "
                   "shows it, and resets the colours after each row; without colours, the "
                   "characters alone. A FILE of - is read from standard input. Through a "
                   "pager: glyphboardwright show --color=always Z1.HLP | less -R",
    .options = options,
    .operands = Operands::screen_files,
    .run = show_command,
};

} // namespace gbw
