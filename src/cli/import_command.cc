#include "import_command.hh"

#include <string>
#include <vector>

#include "files/screen_file.hh"
#include "format_choice.hh"
#include "formats/ansi_format.hh"
#include "formats/bin_format.hh"
#include "formats/screen_file_format.hh"
#include "formats/text_format.hh"
#include "formats/xbin_format.hh"
#include "platform/disk_files.hh"

namespace gbw {

namespace {

constexpr std::string_view help =
    "Usage: glyphboardwright import IN -o OUT [--format bin|ans|xb|txt] [--columns 40|80]\n"
    "                              [--mono] [--cp437]\n"
    "Makes a screen file of a BIN, ANSI, XBin or text file, written as the editor saves one.\n"
    "The format comes from IN's extension unless --format gives it; an IN of - is standard\n"
    "input. What the screen cannot hold is cut or replaced, and said on standard error.\n"
    "\n"
    "  --columns 40|80  the screen's width (default: the file's own when it is 40 or 80,\n"
    "                   else 80)\n"
    "  --mono           a screen of the monochrome display (B000h, 80 columns)\n"
    "  --cp437          txt: the file holds code page 437 bytes, not UTF-8\n";

void note(CommandIo& io, const std::string& file, bool when, const std::string& text) {
    if (when) report_file(io, file, text);
}

void report_counts(CommandIo& io, const std::string& file, const ImportResult& r) {
    const ImportCounts& c = r.counts;
    const std::string columns = std::to_string(r.screen.columns);
    note(io, file, c.rows_cut > 0, count_of(c.rows_cut, "row", "rows") + " below the 25th cut");
    note(io, file, c.rows_padded > 0 && c.source_rows > 0,
         count_of(c.rows_padded, "row", "rows") + " the file lacks filled with blank cells");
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

int import_command(std::span<const std::string_view> args, CommandIo& io) {
    CommandLine line("import", help, args, io);
    std::vector<std::string> inputs;
    std::string output, format_text;
    ImportOptions options;
    bool cp437 = false;
    std::string_view v;
    while (line.next()) {
        if (line.is("-o", "--output")) {
            if (line.value(v)) output = v;
        } else if (line.is("--format")) {
            if (line.value(v)) format_text = v;
        } else if (line.is("--columns")) {
            line.columns(options.columns);
        } else if (line.is("--mono")) {
            options.display = DisplayKind::monochrome;
        } else if (line.is("--cp437")) {
            cp437 = true;
        } else if (line.is_operand()) {
            inputs.emplace_back(line.operand());
        } else {
            line.unknown();
        }
    }
    if (line.helped()) return 0;
    if (!line.failed()) {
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
    if (options.display == DisplayKind::monochrome) options.columns = 80;
    const std::string& input = inputs.front();

    const auto format = format_text.empty() ? format_of_path(input) : format_named(format_text);
    if (!format || *format == FileFormat::png || *format == FileFormat::html) {
        if (format_text.empty())
            report_file(io, input, "unknown format; give --format bin, ans, xb or txt");
        else
            io.err << "glyphboardwright import: cannot import format \"" << format_text
                   << "\" (bin, ans, xb, txt)\n";
        return exit_failure;
    }
    if (cp437 && *format != FileFormat::txt) {
        line.usage_error("--cp437 applies to txt only");
        return exit_usage;
    }

    std::vector<std::uint8_t> bytes;
    std::string reason;
    if (!read_input(io, input, bytes, reason)) {
        report_file(io, input, reason);
        return exit_failure;
    }
    ImportResult result;
    switch (*format) {
    case FileFormat::bin:
        result = import_bin(bytes, options);
        break;
    case FileFormat::ans:
        result = import_ansi(bytes, options);
        break;
    case FileFormat::xb:
        result = import_xbin(bytes, options);
        break;
    default:
        result = import_text(bytes, options, {cp437});
        break;
    }
    if (!result.ok) {
        report_file(io, input, result.reason);
        return exit_failure;
    }
    report_counts(io, input, result);

    if (InputFiles(inputs).holds(io, output)) return exit_failure;
    if (output.find('\\') != std::string::npos) {
        report_file(io, output, "names with a backslash are not written");
        return exit_failure;
    }
    std::array<std::uint8_t, screen_image_length> image{};
    page_image_of(result.screen, image);
    const std::uint16_t segment =
        options.display == DisplayKind::monochrome ? monochrome_segment : colour_segment;
    DiskFiles files;
    if (!write_screen_file(files, store_name(output), segment, image)) {
        report_file(io, output, write_failure_reason(output, files.last_error()));
        return exit_failure;
    }
    return 0;
}

} // namespace gbw
