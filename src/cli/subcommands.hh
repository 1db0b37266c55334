#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "command_line.hh"
#include "formats/cell_look.hh"

namespace gbw {

// The program run with arguments: --help, --version, --keys (which prints keys), or a
// subcommand (show, info, export, import). Gives the exit status; a standard output that could
// not be written is said once, at the end.
int run_command_line(int argc, char** argv, const char* version, std::string_view keys,
                     std::function<ColourDepth()> colour_depth);
int run_command_line(std::span<const std::string_view> args, const char* version,
                     std::string_view keys, CommandIo& io);

} // namespace gbw
