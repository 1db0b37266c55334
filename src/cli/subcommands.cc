#include "subcommands.hh"

#include <array>
#include <cstdlib>
#include <iostream>
#include <span>
#include <string_view>
#include <vector>

#include "chars_command.hh"
#include "command_line.hh"
#include "export_command.hh"
#include "import_command.hh"
#include "info_command.hh"
#include "show_command.hh"

namespace gbw {

namespace {

using Subcommand = int (*)(std::span<const std::string_view>, CommandIo&);

struct Entry {
    std::string_view name;
    Subcommand run;
};

constexpr std::array<Entry, 5> subcommands{{
    {"show", show_command},
    {"info", info_command},
    {"export", export_command},
    {"import", import_command},
    {"chars", chars_command},
}};

constexpr std::string_view usage =
    "Usage: glyphboardwright [--help | --version | --keys]\n"
    "       glyphboardwright COMMAND [ARGUMENTS]\n"
    "A full-screen, keyboard-only designer of PC text-mode screens. Alone it starts the\n"
    "editor, which takes no options: every setting is made with keys while it runs. F10 twice\n"
    "ends it.\n"
    "\n"
    "Commands for screen files outside the editor:\n"
    "  show FILE...               print screens to the terminal in their colours\n"
    "  info FILE...               describe screen files\n"
    "  export FILE... -o OUT      write screens as png, ans, bin, xb, txt or html\n"
    "  import IN -o OUT           make a screen file of a bin, ans, xb or txt file\n"
    "  chars                      print the 256 characters with their codes, for Alt-K\n"
    "\n"
    "glyphboardwright COMMAND --help tells more of each; glyphboardwright --keys lists the\n"
    "editor's keys.\n";

} // namespace

int run_command_line(std::span<const std::string_view> args, const char* version,
                     std::string_view keys, CommandIo& io) {
    if (args.size() == 1 && args[0] == "--help") {
        io.out << usage;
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
    io.err << "glyphboardwright: unknown command or option \"" << (args.empty() ? "" : args[0])
           << "\" (see glyphboardwright --help)\n";
    return exit_usage;
}

int run_command_line(int argc, char** argv, const char* version, std::string_view keys,
                     std::function<ColourDepth()> colour_depth) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    CommandIo io{std::cout, std::cerr, std::move(colour_depth)};
    io.in = &std::cin;
    const char* const terminal = std::getenv("TERM");
    io.looks = terminal == nullptr || std::string_view(terminal) != "dumb";
    const int status = run_command_line(args, version, keys, io);
    std::cout.flush();
    if (std::cout) return status;
    std::cerr << "glyphboardwright: standard output: could not be written\n";
    return exit_failure;
}

} // namespace gbw
