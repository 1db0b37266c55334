#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/cell_look.hh"
#include "formats/screen.hh"
#include "formats/screen_file_format.hh"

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

// How a file is named in what the program writes: - is standard input, and a name holding
// control codes is quoted as ls quotes it.
std::string input_name(std::string_view path);

// One line on standard error naming the file and saying what is wrong with it; control codes in
// the reason are shown as escapes.
void report_file(CommandIo& io, std::string_view file, std::string_view reason);

// A file's bytes, or standard input's for -; on failure says why.
bool read_input(CommandIo& io, const std::string& path, std::vector<std::uint8_t>& bytes,
                std::string& reason);
// The same for a file by its name alone.
bool read_file_bytes(const std::string& path, std::vector<std::uint8_t>& bytes,
                     std::string& reason);

// A screen file read and checked: its bytes, what they hold and its screen at `columns`;
// reports a failure.
bool read_screen_input(CommandIo& io, const std::string& path, int columns,
                       std::vector<std::uint8_t>& bytes, ScreenFileContent& content,
                       Screen& screen);
// The same for its screen alone; says on standard error when the file ends inside its image.
bool load_screen(CommandIo& io, const std::string& path, int columns, Screen& screen);

// The files a subcommand reads, told apart from its outputs however they are named.
class InputFiles {
  public:
    explicit InputFiles(std::span<const std::string> paths);
    // Whether `path` is one of them, reporting it when it is.
    bool holds(CommandIo& io, const std::string& path) const;

  private:
    std::set<std::pair<std::uint64_t, std::uint64_t>> identities_; // device, file number
};

// Writes the bytes under `path` through a temporary file and a rename, or to standard output
// for "-". Refuses a path that is one of the inputs. Reports a failure, but for standard
// output's, which run_command_line reports once at the end.
bool write_output(CommandIo& io, const std::string& path, std::string_view bytes,
                  const InputFiles& inputs);

// Why a new file could not be made under `path`, after the attempt failed with the system's
// error number `failure` (0 when unknown).
std::string write_failure_reason(const std::string& path, int failure);

// A count and what it counts: "1 row", "2 rows".
std::string count_of(long long count, std::string_view one, std::string_view more);

// The system's text for an error number, as the rest of a message: "permission denied".
std::string error_text(int error);

// The path as the program's file store takes it: absolute, so that no part is read as a drive.
std::string store_name(const std::string& path);

// The date a file was last changed, as CCYYMMDD in UTC; empty when unknown.
std::string file_date(const std::string& path);

} // namespace gbw
