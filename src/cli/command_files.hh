// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "command_line.hh"
#include "formats/sauce.hh"
#include "formats/screen.hh"
#include "formats/screen_file_format.hh"

namespace gbw {

// How a file is named in what the program writes: - is standard input, and a name holding
// control codes is quoted as ls quotes it.
std::string input_name(std::string_view path);

// One line on standard error naming the file and saying what is wrong with it; control codes in
// the reason are shown as escapes.
void report_file(CommandIo& io, std::string_view file, std::string_view reason);

// A file's bytes, or standard input's for -, at most 16 MiB of them; on failure says why,
// calling what is too large no `kind`.
bool read_input(CommandIo& io, const std::string& path, std::vector<std::uint8_t>& bytes,
                std::string& reason, std::string_view kind = "screen");
// The same for a file by its name alone.
bool read_file_bytes(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& reason,
                     std::string_view kind = "screen");

// A screen file read and checked: its bytes, what they hold and its screen at `columns`;
// reports a failure.
bool read_screen_input(CommandIo& io, const std::string& path, int columns,
                       std::vector<std::uint8_t>& bytes, ScreenFileContent& content,
                       Screen& screen);
// The same for its screen alone; says on standard error when the file ends inside its image.
// With `record`, also the SAUCE record the file has after its screen, if any.
bool load_screen(CommandIo& io, const std::string& path, int columns, Screen& screen,
                 std::optional<Sauce>* record = nullptr);

// The files a subcommand reads, told apart from its outputs however they are named.
class InputFiles {
  public:
    explicit InputFiles(std::span<const std::string> paths);
    // Whether `path` is one of them, reporting it when it is.
    bool holds(CommandIo& io, const std::string& path) const;

  private:
    std::set<std::pair<std::uint64_t, std::uint64_t>> identities_; // device, file number
};

// Writes the bytes under `path` as an AtomicFile, named as it is on this system, or to standard
// output for "-". Refuses a path that is one of the inputs. Reports a failure, but for standard
// output's, which run_command_line reports once at the end.
bool write_output(CommandIo& io, const std::string& path, std::string_view bytes,
                  const InputFiles& inputs);
// Writes the screen under `path` as the editor saves it, refusing what write_output refuses;
// reports a failure. With `credits`, a SAUCE record of them and `date` follows the screen.
bool write_screen_output(CommandIo& io, const std::string& path, const Screen& screen,
                         const InputFiles& inputs, const SauceCredits& credits = {},
                         const std::string& date = {});

// Why a new file could not be made under `path`, after the attempt failed with the system's
// error number `failure` (0 when unknown).
std::string write_failure_reason(const std::string& path, int failure);

// The system's text for an error number, as the rest of a message: "permission denied".
std::string error_text(int error);

// The date a file was last changed, as CCYYMMDD in UTC; empty when unknown.
std::string file_date(const std::string& path);
// Today in the local time zone, as CCYYMMDD; empty where the clock gives no such day.
std::string local_date_today();

} // namespace gbw
