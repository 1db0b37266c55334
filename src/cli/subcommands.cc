// SPDX-License-Identifier: MIT
#include "subcommands.hh"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "chars_command.hh"
#include "command_line.hh"
#include "export_command.hh"
#include "fonts_command.hh"
#include "format_table.hh"
#include "formats/visible_text.hh"
#include "import_command.hh"
#include "info_command.hh"
#include "show_command.hh"
#include "subcommand.hh"
#include "system/atomic_file.hh"
#include "system/command_signals.hh"
#include "system/read_all.hh"
#include "system/standard_output.hh"
#include "text_command.hh"

namespace gbw {

namespace {

// The subcommand table: each command's row is in its own file, with its function.
constexpr std::array subcommands{
    &show_subcommand,  &info_subcommand, &export_subcommand, &import_subcommand,
    &chars_subcommand, &text_subcommand, &fonts_subcommand,
};

// The program's own options, beside the commands.
constexpr std::array program_options{
    OptionRow{.name = "--help", .short_name = "-h"},
    OptionRow{.name = "--version"},
    OptionRow{.name = "--keys"},
};

// wrapped takes each newline in here as the end of a paragraph and breaks the lines itself, so a
// newline belongs only between paragraphs.
constexpr std::string_view description =
    "A full-screen, keyboard-only designer of PC text-mode screens. Alone it starts the editor, "
    "which takes no options: every setting is made with keys while it runs. F10 twice ends "
    "it.\nWith a FILE the editor starts as ever and then shows FILE as the design: a screen "
    "file, or a file of another format imported as import reads it. A screen file named as the "
    "editor names them, prefix, number, dot and suffix (Z7.HLP, screens/TITLE3.SCR), sets the "
    "file prefix and suffix from its name: Ctrl-F2, its number and Enter save it back. A FILE "
    "that cannot be read ends the program with 1 before the terminal is touched.";

constexpr std::size_t summary_column = 24;

// The program's options are joined into one line, "-h | --help | --version | --keys", and the
// commands follow in table order, each with its usage and summary.
std::string usage() {
    std::string options;
    for (const OptionRow& o : program_options)
        options += (options.empty() ? "" : " | ") +
                   (o.short_name.empty() ? "" : std::string(o.short_name) + " | ") +
                   std::string(o.name);
    std::string text = "Usage: glyphboardwright [FILE]\n       glyphboardwright " + options +
                       "\n       glyphboardwright COMMAND [ARGUMENTS]\n" +
                       wrapped(description, 0, 0) +
                       "\nCommands for screen files outside the editor:\n";
    for (const Subcommand* c : subcommands) {
        const std::string line = "  " + command_usage(*c, 2 + c->name.size() + 1);
        // The line still ends in its newline, and the + 2 keeps at least two blanks before the
        // summary. With 22 columns of text the newline is at 22, 22 + 2 fits, and two blanks fill
        // up to column 24. With 23 the line keeps its newline and the summary goes below it, 24
        // blanks in.
        if (line.find('\n') + 2 <= summary_column)
            text += line.substr(0, line.size() - 1) +
                    std::string(summary_column - line.size() + 1, ' ');
        else
            text += line + std::string(summary_column, ' ');
        text += std::string(c->summary) + "\n";
    }
    return text + "\n" +
           wrapped("glyphboardwright COMMAND --help tells more of each; glyphboardwright --keys "
                   "lists the editor's keys.",
                   0, 0);
}

// Gives the KIND word in completion_table's option lines. The switch has no default, so a compiler
// can warn when a new ValueKind has no case; the return after it covers a value outside the
// enumeration.
const char* kind_name(ValueKind kind) {
    switch (kind) {
    case ValueKind::none:
        return "none";
    case ValueKind::text:
        return "text";
    case ValueKind::number:
        return "number";
    case ValueKind::choice:
        return "choice";
    case ValueKind::format:
        return "format";
    case ValueKind::file:
        return "file";
    case ValueKind::directory:
        return "directory";
    case ValueKind::screen:
        return "screen";
    case ValueKind::font:
        return "font";
    }
    return "text";
}

// Gives the OPERANDS word in completion_table's command lines, so changing a word here changes
// what --complete prints.
const char* operands_name(Operands operands) {
    switch (operands) {
    case Operands::none:
        return "none";
    case Operands::screen_files:
        return "screen";
    case Operands::art_files:
        return "art";
    case Operands::font_files:
        return "font";
    case Operands::text:
        return "text";
    }
    return "none";
}

// What the completion offers, one fact a line: "command NAME OPERANDS", "option COMMAND NAME
// KIND VALUES..." (the program's own under "-"), "suffixes art|other EXTENSIONS...".
std::string completion_table() {
    std::string out;
    for (const OptionRow& o : program_options)
        for (const std::string_view name : {o.short_name, o.name})
            if (!name.empty()) out += "option - " + std::string(name) + " none\n";
    for (const Subcommand* c : subcommands) {
        out += "command " + std::string(c->name) + " " + operands_name(c->operands) + "\n";
        // An option with a short and a long name gets a line for each, short first, with the same
        // kind and values. For the --align of text the line is "option text --align choice top
        // bottom"; an option with no values to offer ends at its kind.
        for (const CommandOption& o : options_of(*c))
            for (const std::string_view name : {o.row->short_name, o.row->name}) {
                if (name.empty()) continue;
                std::string line = "option " + std::string(c->name) + " " + std::string(name) +
                                   " " + (o.row->attached ? "attached-" : "") +
                                   kind_name(o.row->kind);
                for (const std::string& value : offered_values(*c, *o.row))
                    line += " " + value;
                out += line + "\n";
            }
        // The --help of a command is written here for each one, after the options that options_of
        // gives.
        out += "option " + std::string(c->name) + " --help none\n";
    }
    // A format that can be imported counts as art, even when it can be exported too, and the rest
    // go under other. Each entry brings its own leading blank, so the words before the lists need
    // none after them.
    std::string art, other;
    for (const FileFormat& f : file_formats())
        (f.imports() ? art : other) += " " + std::string(f.extensions);
    return out + "suffixes art" + art + "\nsuffixes other" + other + "\n";
}

} // namespace

// The span refers to a constant that lasts as long as the program, so callers may keep it.
std::span<const Subcommand* const> subcommand_table() {
    return subcommands;
}

// Weighs the command names only, while the message in run_named weighs the program's options as
// well. A word that is exactly a command is not matched with itself, because nearest_name passes
// over equal names.
std::string_view nearest_command(std::string_view word) {
    std::vector<std::string_view> names;
    for (const Subcommand* c : subcommands)
        names.push_back(c->name);
    return nearest_name(word, names);
}

std::optional<std::string_view> editor_file_argument(std::span<const std::string_view> args) {
    // After "--" the argument is taken as it stands, so "-- show" names a file called show.
    // Without it a command's name, or a word with a leading dash, even a lone "-", gives no file.
    if (args.size() == 2 && args[0] == "--") return args[1];
    if (args.size() != 1 || args[0].starts_with("-")) return std::nullopt;
    for (const Subcommand* c : subcommands)
        if (args[0] == c->name) return std::nullopt;
    return args[0];
}

namespace {

// Picks what to run from the first argument and gives the exit status. The program's own options
// count only as the sole argument; with more after them they match no command and end in the
// message at the bottom with exit_usage.
int run_named(std::span<const std::string_view> args, const char* version, KeyListing keys,
              CommandIo& io) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        io.out << usage();
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        io.out << "glyphboardwright " << version << "\n";
        return 0;
    }
    if (args.size() == 1 && args[0] == "--keys") {
        io.out << keys();
        return 0;
    }
    if (args.size() == 1 && args[0] == "--complete") {
        io.out << completion_table();
        return 0;
    }
    // The command gets only the arguments after its own name, which may be none.
    for (const Subcommand* c : subcommands)
        if (!args.empty() && args[0] == c->name) return c->run(args.subspan(1), io);
    // No arguments at all is handled as an empty name. It gets the message without a suggestion,
    // since turning it into a name takes as many edits as the name is long.
    const std::string_view typed = args.empty() ? "" : args[0];
    // Options are weighed beside the commands, so "--verson" brings up --version.
    std::vector<std::string_view> names;
    for (const Subcommand* c : subcommands)
        names.push_back(c->name);
    for (const OptionRow& o : program_options)
        for (const std::string_view name : {o.name, o.short_name})
            if (!name.empty()) names.push_back(name);
    const std::string_view nearest = nearest_name(typed, names);
    io.err << "glyphboardwright: unknown command or option \"" << visible_text(typed) << "\""
           << (nearest.empty() ? "" : "; did you mean " + std::string(nearest) + "?")
           << " (see glyphboardwright --help)\n";
    return exit_usage;
}

} // namespace

// Surrounds run_named with what follows a command whichever it was: the directory syncs, then a
// flush and a check of standard output. If that output failed, exit_failure replaces the command's
// own status.
int run_command_line(std::span<const std::string_view> args, const char* version, KeyListing keys,
                     CommandIo& io) {
    DirectorySyncs syncs;
    // A caller that brought its own syncs keeps them, and they are not synced here.
    if (!io.syncs) io.syncs = &syncs;
    const int status = run_named(args, version, keys, io);
    // The pointer is cleared because the local syncs ends with this function, while io belongs to
    // the caller.
    if (io.syncs == &syncs) {
        syncs.sync();
        io.syncs = nullptr;
    }
    // Said once, whichever command wrote there.
    io.out.flush();
    // The check has to follow the flush, since a write of text still held back can fail only then.
    if (io.out) return status;
    io.err << "glyphboardwright: standard output: could not be written\n";
    return exit_failure;
}

// Fills a CommandIo from the process, with its standard streams, environment and signals, and
// hands it to the other overload, which works only through what it is given.
int run_command_line(int argc, char** argv, const char* version, KeyListing keys,
                     std::function<ColourDepth()> colour_depth,
                     std::function<TerminalPictures()> terminal_pictures) {
    // The program's name in argv[0] is left out, so argc must be at least 1. The views point into
    // argv.
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    TextOut out(standard_output);
    TextOut err(standard_error, true);
    err.tie(out);
    CommandIo io{out, err, std::move(colour_depth)};
    io.read_in = [](std::vector<std::uint8_t>& bytes, std::size_t limit) {
        return read_all(standard_input, bytes, limit);
    };
    io.terminal_pictures = std::move(terminal_pictures);
    const char* const terminal = std::getenv("TERM");
    // Only a TERM of exactly "dumb" turns looks off; an unset one leaves it on.
    io.looks = terminal == nullptr || std::string_view(terminal) != "dumb";
    io.out_is_terminal = standard_output_is_terminal();
    const char* const no_colour = std::getenv("NO_COLOR");
    // NO_COLOR counts when it is set and not empty, whatever it holds: "0" sets no_colour too, and
    // an empty value does not.
    io.no_colour = no_colour != nullptr && *no_colour != '\0';
    // This comes before the command runs, so that all of its reading and writing happens under
    // these signal settings.
    set_command_signals();
    return run_command_line(args, version, keys, io);
}

} // namespace gbw
