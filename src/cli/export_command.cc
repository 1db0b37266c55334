// SPDX-License-Identifier: MIT
#include "export_command.hh"

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "command_files.hh"
#include "format_table.hh"
#include "png_export.hh"
#include "system/file_status.hh"
#include "system/path_name.hh"

namespace gbw {

namespace {

// Converts screen files to another format, one output for each screen written. The command gathers
// its arguments, checks that they fit together, settles the format and makes the output directory,
// and only then reads the first screen. For a picture format, loaded screens go to PictureOutputs,
// which keeps a few drawings under way and writes the oldest first; for other formats they are
// encoded and written at once. A screen that fails is reported and turns the exit status into a
// failure, while the loop goes on with the next.
constexpr std::array options{
    OptionRow{.name = "--output",
              .short_name = "-o",
              .kind = ValueKind::file,
              .value = "OUT",
              .help = "the file to write; - is standard output"},
    OptionRow{.name = "--dir",
              .kind = ValueKind::directory,
              .value = "DIR",
              .help = "write each screen into DIR, named after its file"},
    OptionRow{.name = "--format",
              .kind = ValueKind::format,
              .value = "FORMAT",
              .help = "the format, whatever the output's extension"},
    columns_option("the width the screen was made at (default 80)"),
};

// Screens drawn at once by as many runs of the image export program, at the most.
constexpr std::size_t most_png_runs = 4;

// The PNGs of an export: several screens drawn at once by runs of the image export program,
// each written once drawn, in the order they were sent.
class PictureOutputs {
  public:
    // Uses as many runs as the smallest of the screens, most_png_runs and the processor's threads:
    // 10 screens on 2 threads get 2 runs, 3 screens on 8 threads get 3. The thread count may be
    // reported as 0 when unknown, so it is raised to at least 1.
    PictureOutputs(CommandIo& io, const PngOptions& options, std::size_t screens,
                   const InputFiles& inputs)
        : io_(io), inputs_(inputs),
          exporter_(options, int(std::min<std::size_t>(
                                 {screens, most_png_runs,
                                  std::max(1u, std::thread::hardware_concurrency())}))) {}

    // Sends the screen to be drawn, first writing the oldest drawing when every run has one;
    // false when either fails, which is reported.
    bool add(const std::string& input, const std::string& target, const Screen& screen) {
        bool ok = true;
        // With a drawing in every run, the oldest is collected to free one. Should that fail, the
        // new screen is still sent and the failure is returned at the end, so false may concern an
        // earlier screen than this one.
        if (exporter_.waiting() == exporter_.runs()) ok = write_oldest();
        std::string error;
        if (!exporter_.submit(screen.cells(), screen.columns, screen.display, error)) {
            report_file(io_, input, error);
            return false;
        }
        // Added only once the exporter has taken the screen, which keeps this queue in step with
        // the drawings it still owes.
        drawing_.push_back({input, target});
        return ok;
    }
    // Writes the drawings still to come; false when one fails.
    bool finish() {
        bool ok = true;
        // The call stands before "&& ok" so that one failure does not keep the remaining drawings
        // from being written.
        while (!drawing_.empty())
            ok = write_oldest() && ok;
        return ok;
    }

  private:
    // The input's name is for messages about a drawing that failed, the target for writing one
    // that succeeded.
    struct Drawing {
        std::string input, target;
    };

    bool write_oldest() {
        // Copied, since the entry is removed at once. Removing it before collecting means a failed
        // drawing leaves the queue too, so finish comes to an end.
        const Drawing d = drawing_.front();
        drawing_.pop_front();
        std::vector<std::uint8_t> png;
        std::string error;
        if (!exporter_.collect(png, error)) {
            report_file(io_, d.input, error);
            return false;
        }
        return write_output(io_, d.target, {reinterpret_cast<const char*>(png.data()), png.size()},
                            inputs_);
    }

    CommandIo& io_;
    // Held by reference, like io_, so the caller's list has to outlive this object.
    const InputFiles& inputs_;
    PngExporter exporter_;
    std::deque<Drawing> drawing_; // in the order they were sent
};

} // namespace

int export_command(std::span<const std::string_view> args, CommandIo& io) {
    CommandLine line(export_subcommand, args, io);
    std::vector<std::string> inputs;
    std::string output, directory, format_text;
    int columns = default_columns;
    OptionSet given = 0; // format options, to check against the format
    ExportSettings s;
    std::string_view v;
    // The loop only records what was given. Combinations are checked after it, so the order of the
    // options does not matter.
    while (line.next()) {
        if (line.is("--output")) {
            if (line.value(v)) output = v;
        } else if (line.is("--dir")) {
            if (line.value(v)) directory = v;
        } else if (line.is("--format")) {
            if (line.value(v)) format_text = v;
        } else if (line.is("--columns")) {
            line.columns(columns);
        } else if (line.is_operand()) {
            inputs.emplace_back(line.operand());
        } else if (!take_format_option(line, s, given)) {
            line.unknown();
        }
    }
    if (line.helped()) return 0;
    if (!line.failed()) {
        // The equality test below catches both -o and --dir as well as neither. An empty value
        // counts as not given.
        if (inputs.empty())
            line.usage_error("give at least one screen file");
        else if (output.empty() == directory.empty())
            line.usage_error("give either -o OUT or --dir DIR");
        else if (!output.empty() && inputs.size() > 1)
            line.usage_error("-o takes one screen file; use --dir DIR for several");
        else if (!directory.empty() && std::count(inputs.begin(), inputs.end(), "-") > 0)
            line.usage_error("standard input (-) has no name to give its output; use -o OUT");
        else if (format_text.empty() && (!directory.empty() || output == "-"))
            line.usage_error("give --format when the output has no file name");
    }
    if (line.failed()) return exit_usage;

    const FileFormat* const format =
        chosen_format(line, FormatUse::exported, format_text, output, given);
    // The null test comes first because the format is dereferenced for the second check.
    if (format == nullptr || !writable_to(line, io, *format, given, output)) return exit_usage;

    if (!directory.empty()) {
        // Success is judged by whether a directory is there afterwards, not by the returned error,
        // which serves only for the message. A directory that existed before is therefore fine.
        const int error = make_folders(directory);
        if (const FileStatus made = file_status(directory); made.kind != FileKind::directory) {
            report_file(io, directory,
                        made.exists() ? "is not a directory"
                                      : "cannot be made: " + error_text(error));
            return exit_failure;
        }
    }

    int status = 0;
    std::map<std::string, std::string> written; // output, input
    // Holds all the inputs before anything is written, so an output that would replace a screen
    // still to be read is refused as well.
    const InputFiles input_files(inputs);
    // Made only for picture formats. It refers to input_files and is declared after it, so it is
    // destroyed first.
    std::optional<PictureOutputs> pictures;
    if (format->picture) pictures.emplace(io, png_options(s), inputs.size(), input_files);
    for (const std::string& input : inputs) {
        std::string target = output;
        if (!directory.empty()) {
            target =
                joined(directory, stem_of(input)) + "." + std::string(format->first_extension());
            // Two inputs of the same name from different folders lead to one target; the first
            // keeps it and the later one is reported and skipped. The target is claimed before
            // loading, so it stays taken even if the first input then fails.
            if (const auto [it, fresh] = written.emplace(target, input); !fresh) {
                report_file(io, input, "its output " + target + " is " + it->second + "'s already");
                status = exit_failure;
                continue;
            }
        }
        Screen screen;
        std::optional<Sauce> record;
        if (!load_screen(io, input, columns, screen, &record)) {
            status = exit_failure;
            continue;
        }
        if (format->picture) {
            if (!pictures->add(input, target, screen)) status = exit_failure;
            continue;
        }
        if (!write_encoded(io, *format, screen, export_context(s, input, target, record), input,
                           target, input_files))
            status = exit_failure;
    }
    // Runs whatever the status is by now, so screens already sent are still written after another
    // one failed.
    if (pictures && !pictures->finish()) status = exit_failure;
    return status;
}

// The text describes rules that the code above enforces, such as how the format is chosen, so a
// change to one has to be made in the other.
const Subcommand export_subcommand{
    .name = "export",
    .synopsis = "FILE... (-o OUT | --dir DIR) [--format FORMAT] [options]",
    .summary = "write screens in another format",
    .description = "Writes each screen file in another format. The format comes from OUT's "
                   "extension unless --format gives it; -o - writes to standard output (where "
                   "binary formats, and ans without --utf8, are refused while it is a terminal), "
                   "and a FILE of - is read "
                   "from standard input.\nWith --dir, each FILE gives DIR/NAME.EXTENSION after "
                   "its own name; DIR is made if need be.",
    .options = options,
    .formats = FormatUse::exported,
    .operands = Operands::screen_files,
    .run = export_command,
};

} // namespace gbw
