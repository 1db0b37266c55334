#pragma once

#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/cell_look.hh"
#include "formats/terminal_picture.hh"

namespace gbw {

// Where a subcommand writes, and how many colours the terminal that will show its output has.
struct CommandIo {
    std::ostream& out;
    std::ostream& err;
    std::function<ColourDepth()> colour_depth = [] { return ColourDepth::sixteen; };
    // Whether that terminal shows bold, reverse and the like at all; a dumb one shows none.
    bool looks = true;
    // What an input named - is read from; none: - cannot be read.
    std::istream* in = nullptr;
    // Whether standard output is a terminal, and whether NO_COLOR asks for no colours there.
    bool out_is_terminal = false;
    bool no_colour = false;
    // What that terminal answers of the pictures it shows; asked only when shown pictures.
    std::function<TerminalPictures()> terminal_pictures = [] { return TerminalPictures{}; };
};

// The width a screen file is read at unless --columns gives another.
inline constexpr int default_columns = 80;

inline constexpr int exit_failure = 1;
inline constexpr int exit_usage = 2;

// Walks a subcommand's arguments: options ("--name", "--name=value", "-o value") and the
// operands between them. Reports the first usage error as one line on standard error; prints
// the help for --help.
class CommandLine {
  public:
    CommandLine(std::string_view command, std::string_view help,
                std::span<const std::string_view> args, CommandIo& io);

    // Moves to the next argument; false at the end, after an error or after --help.
    bool next();
    bool helped() const { return helped_; }
    // Whether the argument is this option, or its other name.
    bool is(std::string_view option, std::string_view other_name = {});
    bool is_operand() const;
    std::string_view operand() const { return args_[at_]; }
    // The option's value: after "=", or the next argument. An option with a value is a usage
    // error the second time.
    bool value(std::string_view& v);
    bool columns(int& columns);
    // An option that is not one of this subcommand's.
    void unknown();
    void usage_error(const std::string& message);
    bool failed() const { return failed_; }

  private:
    std::string_view command_;
    std::string_view help_;
    std::span<const std::string_view> args_;
    CommandIo& io_;
    std::size_t at_ = 0;
    bool started_ = false;
    bool operands_only_ = false;
    bool failed_ = false;
    bool helped_ = false;
    std::string_view matched_;          // the option the argument is, by its first name
    std::set<std::string_view> valued_; // the options given a value so far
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
