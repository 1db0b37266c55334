#include "subcommands.hh"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <span>
#include <string_view>
#include <vector>

#include <ext/stdio_sync_filebuf.h>

#include "chars_command.hh"
#include "command_line.hh"
#include "export_command.hh"
#include "fonts_command.hh"
#include "format_table.hh"
#include "formats/visible_text.hh"
#include "import_command.hh"
#include "info_command.hh"
#include "show_command.hh"
#include "system/command_signals.hh"
#include "system/standard_output.hh"
#include "text_command.hh"

namespace gbw {

namespace {

using Subcommand = int (*)(std::span<const std::string_view>, CommandIo&);

struct Entry {
    std::string_view name;
    Subcommand run;
};

constexpr std::array<Entry, 7> subcommands{{
    {"show", show_command},
    {"info", info_command},
    {"export", export_command},
    {"import", import_command},
    {"chars", chars_command},
    {"text", text_command},
    {"fonts", fonts_command},
}};

constexpr std::string_view usage_head =
    "Usage: glyphboardwright [FILE]\n"
    "       glyphboardwright -h | --help | --version | --keys\n"
    "       glyphboardwright COMMAND [ARGUMENTS]\n"
    "A full-screen, keyboard-only designer of PC text-mode screens. Alone it starts the\n"
    "editor, which takes no options: every setting is made with keys while it runs. F10 twice\n"
    "ends it.\n"
    "With a FILE the editor starts as ever and then shows FILE as the design: a screen file, or\n"
    "a file of another format imported as import reads it. A screen file named as the editor\n"
    "names them, prefix, number, dot and suffix (Z7.HLP, screens/TITLE3.SCR), sets the file\n"
    "prefix and suffix from its name: Ctrl-F2, its number and Enter save it back. A FILE that\n"
    "cannot be read ends the program with 1 before the terminal is touched.\n"
    "\n"
    "Commands for screen files outside the editor:\n"
    "  show FILE...               print screens to the terminal in their colours\n"
    "  info FILE...               describe screen files\n";

constexpr std::string_view usage_tail =
    "  chars                      print the 256 characters with their codes, for Alt-K\n"
    "  text --font F TEXT -o OUT  draw TEXT in the big letters of a TheDraw font\n"
    "  fonts [FILE...]            list the TheDraw fonts and their numbers\n"
    "\n"
    "glyphboardwright COMMAND --help tells more of each; glyphboardwright --keys lists the\n"
    "editor's keys.\n";

std::string usage() {
    return std::string(usage_head) + "  export FILE... -o OUT      write screens as " +
           format_names(FormatUse::exported) +
           "\n  import IN -o OUT           make a screen file from " +
           format_names(FormatUse::imported) + "\n" + std::string(usage_tail);
}

} // namespace

std::optional<std::string_view> editor_file_argument(std::span<const std::string_view> args) {
    if (args.size() == 2 && args[0] == "--") return args[1];
    if (args.size() != 1 || args[0].starts_with("-")) return std::nullopt;
    for (const Entry& e : subcommands)
        if (args[0] == e.name) return std::nullopt;
    return args[0];
}

namespace {

int run_named(std::span<const std::string_view> args, const char* version, std::string_view keys,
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
        io.out << keys;
        return 0;
    }
    for (const Entry& e : subcommands)
        if (!args.empty() && args[0] == e.name) return e.run(args.subspan(1), io);
    io.err << "glyphboardwright: unknown command or option \""
           << visible_text(args.empty() ? "" : args[0]) << "\" (see glyphboardwright --help)\n";
    return exit_usage;
}

} // namespace

int run_command_line(std::span<const std::string_view> args, const char* version,
                     std::string_view keys, CommandIo& io) {
    const int status = run_named(args, version, keys, io);
    // Said once, whichever command wrote there.
    io.out.flush();
    if (io.out) return status;
    io.err << "glyphboardwright: standard output: could not be written\n";
    return exit_failure;
}

int run_command_line(int argc, char** argv, const char* version, std::string_view keys,
                     std::function<ColourDepth()> colour_depth,
                     std::function<TerminalPictures()> terminal_pictures) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    // Streams as std::cin, std::cout and std::cerr are, made here: <iostream> would make
    // those at every start of the editor too.
    __gnu_cxx::stdio_sync_filebuf<char> in_file(stdin), out_file(stdout), err_file(stderr);
    std::istream in(&in_file);
    std::ostream out(&out_file);
    std::ostream err(&err_file);
    in.tie(&out);
    err.tie(&out);
    err.setf(std::ios::unitbuf);
    CommandIo io{out, err, std::move(colour_depth)};
    io.in = &in;
    io.terminal_pictures = std::move(terminal_pictures);
    const char* const terminal = std::getenv("TERM");
    io.looks = terminal == nullptr || std::string_view(terminal) != "dumb";
    io.out_is_terminal = standard_output_is_terminal();
    const char* const no_colour = std::getenv("NO_COLOR");
    io.no_colour = no_colour != nullptr && *no_colour != '\0';
    set_command_signals();
    return run_command_line(args, version, keys, io);
}

} // namespace gbw
