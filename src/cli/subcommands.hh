// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "command_line.hh"
#include "formats/cell_look.hh"

namespace gbw {

struct Subcommand;

// The subcommand table, in the order --help lists it.
std::span<const Subcommand* const> subcommand_table();

// The command `word` is within two edits of, when one is nearest; empty otherwise.
std::string_view nearest_command(std::string_view word);

// The file the arguments name for the editor to open, when they are no command or option:
// one argument, or "--" and one argument.
std::optional<std::string_view> editor_file_argument(std::span<const std::string_view> args);

// What --keys prints, made only when it is asked for.
using KeyListing = std::string (*)();

// The program run with arguments: --help, --version, --keys (which prints keys), the hidden
// --complete (the completion's tables), or a subcommand of the table. Gives the exit status; a
// standard output that could not be written is said once, at the end.
int run_command_line(int argc, char** argv, const char* version, KeyListing keys,
                     std::function<ColourDepth()> colour_depth,
                     std::function<TerminalPictures()> terminal_pictures);
int run_command_line(std::span<const std::string_view> args, const char* version, KeyListing keys,
                     CommandIo& io);

} // namespace gbw
