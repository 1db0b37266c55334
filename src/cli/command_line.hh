// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/cell_look.hh"
#include "formats/terminal_picture.hh"
#include "system/read_all.hh"
#include "text_out.hh"

namespace gbw {

class DirectorySyncs;

// Where a subcommand writes, and how many colours the terminal that will show its output has.
struct CommandIo {
    TextOut& out;
    TextOut& err;
    std::function<ColourDepth()> colour_depth = [] { return ColourDepth::sixteen; };
    // Whether that terminal shows bold, reverse and the like at all; a dumb one shows none.
    bool looks = true;
    // Reads what an input named - holds (at most `limit` bytes); none: - cannot be read.
    std::function<ReadOutcome(std::vector<std::uint8_t>& bytes, std::size_t limit)> read_in = {};
    // Whether standard output is a terminal, and whether NO_COLOR asks for no colours there.
    bool out_is_terminal = false;
    bool no_colour = false;
    // What that terminal answers of the pictures it shows; asked only when shown pictures.
    std::function<TerminalPictures()> terminal_pictures = [] { return TerminalPictures{}; };
    // The directories the command's outputs went to, synced once each when it ends; none:
    // each output's at once.
    DirectorySyncs* syncs = nullptr;
    // The subcommand that names itself in its messages about files; none: they name no command.
    std::string_view command_name = {};
};

// The width a screen file is read at unless --columns gives another.
inline constexpr int default_columns = 80;

inline constexpr int exit_failure = 1;
inline constexpr int exit_usage = 2;

// A named value an option takes, as --color's "always".
struct Choice {
    std::string_view name;
    int value;
};

// What an option's value is, for the help, the parsing and the completion.
enum class ValueKind {
    none,      // a flag: --mono
    text,      // anything: --attr 1e
    number,    // a whole number from `least` to `most`
    choice,    // one of `choices`
    format,    // a format of the command's use (--format)
    file,      // a file to write
    directory, // a directory to write into
    screen,    // a screen file to read
    font,      // a font number, a font name or a font file
};

// One option of a subcommand: its rows give the help, the parsing and the completion.
struct OptionRow {
    std::string_view name = {};       // "--output"
    std::string_view short_name = {}; // "-o", or empty
    ValueKind kind = ValueKind::none;
    std::string_view value =
        {}; // the value as the help shows it ("OUT"); a choice's names by default
    std::span<const Choice> choices = {};
    int least = 0, most = 0;
    // The value comes only after "=" (--color=always); the option alone stands for `alone`, or
    // when that is empty, for what the command makes of it.
    bool attached = false;
    std::string_view alone = {};
    std::string_view help = {};
    std::string_view other_name = {}; // another spelling, accepted and never offered
    bool repeatable = false;          // may be given again, each time with one more value
};

inline constexpr std::array column_choices{Choice{"40", 40}, Choice{"80", 80}};
// --columns, with the help of the subcommand that takes it.
constexpr OptionRow columns_option(std::string_view help) {
    return {
        .name = "--columns", .kind = ValueKind::choice, .choices = column_choices, .help = help};
}

struct Subcommand;

// Walks a subcommand's arguments: options ("--name", "--name=value", "-o value"), those of its
// rows, and the operands between them. Reports the first usage error as one line on standard
// error; prints the help for --help.
class CommandLine {
  public:
    CommandLine(const Subcommand& command, std::span<const std::string_view> args, CommandIo& io);

    // Moves to the next argument; false at the end, after an error or after --help.
    bool next();
    bool helped() const { return helped_; }
    // Whether the argument is the option of this name or short name (one of the rows).
    bool is(std::string_view option);
    bool is_operand() const;
    std::string_view operand() const { return args_[at_]; }
    // The option's value: after "=", or the next argument. An option with a value is a usage
    // error the second time, unless its row is repeatable.
    bool value(std::string_view& v);
    // The value of a choice option, as its row names it.
    template <class T> bool choice(T& chosen) {
        int v = 0;
        if (!choice_value(v)) return false;
        chosen = static_cast<T>(v);
        return true;
    }
    // The value of a number option, within its row's range.
    bool number(int& n);
    bool columns(int& columns) { return choice(columns); }
    // An option that is not one of this subcommand's.
    void unknown();
    void usage_error(const std::string& message);
    bool failed() const { return failed_; }

  private:
    bool choice_value(int& v);

    const Subcommand& command_;
    std::vector<const OptionRow*> rows_;
    std::span<const std::string_view> args_;
    CommandIo& io_;
    std::size_t at_ = 0;
    bool started_ = false;
    bool operands_only_ = false;
    bool failed_ = false;
    bool helped_ = false;
    const OptionRow* matched_ = nullptr; // the row of the option the argument is
    std::set<std::string_view> valued_;  // the options given a value so far
};

// The arguments of a subcommand that takes screen files and --columns, and the options that
// `other_option` takes (it tells whether the argument was one). Empty to go on; otherwise the
// status to exit with: 0 after --help, 2 after a usage error.
std::optional<int> screen_files_and_columns(CommandLine& line, std::vector<std::string>& files,
                                            int& columns,
                                            const std::function<bool()>& other_option = {});

// A count and what it counts: "1 row", "2 rows".
std::string count_of(long long count, std::string_view one, std::string_view more);

} // namespace gbw
