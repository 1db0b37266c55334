// SPDX-License-Identifier: MIT
#include "import_command.hh"

#include <string>
#include <vector>

#include "command_files.hh"
#include "format_table.hh"

namespace gbw {

namespace {

// Converts one file of another format into a screen file. The arguments are parsed first and
// checked as a whole, then the format is chosen, the input is read once into memory, and that
// format's decoder turns the bytes into a screen with counts of what did not fit. Those counts
// become notes on the input file before the screen is written. The same bytes are searched again
// for a SAUCE record, whose credits and date go into the output.
constexpr std::array options{
    OptionRow{.name = "--output",
              .short_name = "-o",
              .kind = ValueKind::file,
              .value = "OUT",
              .help = "the screen file to write"},
    OptionRow{.name = "--format",
              .kind = ValueKind::format,
              .value = "FORMAT",
              .help = "the format, whatever IN's extension"},
    columns_option("the screen's width (default: the file's own when it is 40 or 80, else 80)"),
    OptionRow{.name = "--mono", .help = "a screen of the monochrome display (B000h, 80 columns)"},
};

// The text is built by the caller even when the condition is false, so the expressions passed here
// must also work for counts of zero.
void note(CommandIo& io, const std::string& file, bool when, const std::string& text) {
    if (when) report_file(io, file, text);
}

void report_counts(CommandIo& io, const std::string& file, const ImportResult& r) {
    const ImportCounts& c = r.counts;
    const std::string columns = std::to_string(r.screen.columns);
    note(io, file, c.rows_cut > 0, count_of(c.rows_cut, "row", "rows") + " below the 25th cut");
    note(io, file, c.rows_padded > 0 && c.source_rows > 0,
         count_of(c.rows_padded, "row", "rows") + " the file lacks filled with blank cells");
    // A file without rows gets this note in place of the two about filling: with source_rows 0 and
    // 25 rows padded, only "no rows" is said, while 10 source rows and 15 padded give "15 rows the
    // file lacks".
    note(io, file, c.source_rows == 0 && c.rows_padded > 0, "no rows; the screen is blank");
    note(io, file, c.columns_cut > 0,
         "rows are " + count_of(c.source_columns, "cell", "cells") + " wide; cut to " + columns);
    note(io, file, c.columns_padded > 0 && c.source_rows > 0,
         "rows are " + count_of(c.source_columns, "cell", "cells") + " wide; filled to " + columns +
             " with blank cells");
    note(io, file, c.cells_missing > 0,
         "the file ends early; " + count_of(c.cells_missing, "cell", "cells") + " left blank");
    note(io, file, c.characters_replaced > 0,
         count_of(c.characters_replaced, "character", "characters") +
             " code page 437 lacks written as \"?\"");
    note(io, file, c.codes_ignored > 0,
         count_of(c.codes_ignored, "control code or sequence", "control codes or sequences") +
             " a screen cannot show ignored");
    note(io, file, c.cells_outside > 0,
         count_of(c.cells_outside, "character", "characters") + " outside the screen dropped");
    note(io, file, c.palette_ignored, "its palette is ignored: the screen has the PC's colours");
    note(io, file, c.font_ignored, "its font is ignored: the screen has the PC's characters");
    note(io, file, c.bright_backgrounds,
         "made for bright backgrounds; on the PC those cells blink instead");
}

} // namespace

// Returns 0 once the screen file is written or help was asked for, exit_usage for bad arguments,
// and exit_failure when reading, decoding or writing fails.
int import_command(std::span<const std::string_view> args, CommandIo& io) {
    CommandLine line(import_subcommand, args, io);
    std::vector<std::string> inputs;
    std::string output, format_text;
    ImportSettings s;
    ImportOptions& options = s.options;
    OptionSet given = 0; // format options, to check against the format
    std::string_view v;
    while (line.next()) {
        if (line.is("--output")) {
            if (line.value(v)) output = v;
        } else if (line.is("--format")) {
            if (line.value(v)) format_text = v;
        } else if (line.is("--columns")) {
            line.columns(options.columns);
        } else if (line.is("--mono")) {
            options.display = DisplayKind::monochrome;
        } else if (line.is_operand()) {
            // Operands are only collected here; their number is checked after the loop, so options
            // may stand before or after the input.
            inputs.emplace_back(line.operand());
        } else if (!take_format_option(line, s, given)) {
            line.unknown();
        }
    }
    // Help comes before the checks below, so asking for it needs neither an input nor an output.
    if (line.helped()) return 0;
    if (!line.failed()) {
        // The chain reports one error at most, and is skipped when parsing has already failed.
        if (inputs.size() != 1)
            line.usage_error("give one file to import");
        else if (output.empty())
            line.usage_error("give the screen file to write with -o OUT");
        else if (output == "-")
            line.usage_error("a screen file is written to a file, not to -");
        else if (options.display == DisplayKind::monochrome && options.columns == 40)
            line.usage_error("the monochrome display has 80 columns");
    }
    if (line.failed()) return exit_usage;
    // This must follow the check above: set earlier, it would hide a contradictory --columns 40
    // given with --mono.
    if (options.display == DisplayKind::monochrome) options.columns = 80;
    const std::string& input = inputs.front();

    // The format options in `given` can be checked only now, since the format may come from the
    // input's extension.
    const FileFormat* const format =
        chosen_format(line, FormatUse::imported, format_text, input, given);
    if (format == nullptr) return exit_usage;

    std::vector<std::uint8_t> bytes;
    std::string reason;
    if (!read_input(io, input, bytes, reason)) {
        report_file(io, input, reason);
        return exit_failure;
    }
    const ImportResult result = format->decode(bytes, s);
    if (!result.ok) {
        report_file(io, input, result.reason);
        return exit_failure;
    }
    // The notes come before the write, so they appear even when writing the output fails.
    report_counts(io, input, result);

    // The screen file keeps who made the art and when, after its screen.
    const auto record = find_sauce(bytes);
    return write_screen_output(io, output, result.screen, InputFiles(inputs),
                               record ? record->sauce.credits : SauceCredits{},
                               record ? record->sauce.date : std::string())
               ? 0
               : exit_failure;
}

// The header's extern declaration lets import_command use this row above its definition. The
// options listed are the command's own; those of the format table are taken through
// take_format_option.
const Subcommand import_subcommand{
    .name = "import",
    .synopsis = "IN -o OUT [--format FORMAT] [--columns 40|80] [--mono] [options]",
    .summary = "make a screen file of another format's file",
    .description = "Makes a screen file of another format's file, written as the editor saves "
                   "one, and then the file's SAUCE record when that names a title, author, group "
                   "or comments. The format comes from IN's extension unless --format gives it; "
                   "an IN of - is standard input. What the screen cannot hold is cut or replaced, "
                   "and said on standard error.",
    .options = options,
    .formats = FormatUse::imported,
    .operands = Operands::art_files,
    .run = import_command,
};

} // namespace gbw
