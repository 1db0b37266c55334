// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.hh"
#include "format_table.hh"

namespace gbw {

// What a subcommand's operands are, for the completion to offer those files first.
enum class Operands { none, screen_files, art_files, font_files, text };

// One row of the subcommand table (CONTRIBUTING.md, "Adding a subcommand"): the help, the
// parsing, the completion and the checks against the manual all read it.
struct Subcommand {
    std::string_view name = {};
    std::string_view synopsis = {}; // what follows the name in its usage line
    std::string_view summary = {};  // its line in the program's --help
    std::string_view description =
        {}; // its --help's text, paragraphs one a line, wrapped when shown
    std::span<const OptionRow> options = {};
    // More of its --help after the description, made when it is asked for.
    std::string (*details)() = nullptr;
    // The format table's formats of this use are listed in the help, and their options taken.
    std::optional<FormatUse> formats = std::nullopt;
    Operands operands = Operands::none;
    int (*run)(std::span<const std::string_view> args, CommandIo& io) = nullptr;
};

// An option of a subcommand, and for a format option the formats it applies to.
struct CommandOption {
    const OptionRow* row;
    std::string formats; // "ans, bin, xb"; empty for the command's own
};

// Its own options, then the format table's of its use.
std::vector<CommandOption> options_of(const Subcommand& command);

// The option as the help shows it: "-o, --output OUT", "--color=WHEN", "--columns 40|80".
std::string option_label(const OptionRow& row);

// The values the completion and the help offer for an option: its choices, its numbers, or
// the formats of the command's use.
std::vector<std::string> offered_values(const Subcommand& command, const OptionRow& row);

// Its name and synopsis, wrapped at 80 columns with `column` blanks before each further line.
std::string command_usage(const Subcommand& command, std::size_t column);

// COMMAND --help.
std::string command_help(const Subcommand& command);

// Text wrapped at 80 columns, each line after the first `indent` blanks in; paragraphs are
// its lines, and one that begins with two blanks is kept as it is.
std::string wrapped(std::string_view text, std::size_t first_column, std::size_t indent);

// The name among `names` that is within two edits of `typed`, when one is nearest; empty
// otherwise.
std::string_view nearest_name(std::string_view typed, std::span<const std::string_view> names);

} // namespace gbw
