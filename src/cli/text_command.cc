// SPDX-License-Identifier: MIT
#include "text_command.hh"

#include <array>
#include <charconv>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "big_text/big_text.hh"
#include "big_text/shelf_fonts.hh"
#include "command_files.hh"
#include "format_table.hh"
#include "formats/ascii_text.hh"
#include "formats/text_page.hh"

namespace gbw {

namespace fs = std::filesystem;

namespace {

constexpr std::array align_choices{Choice{"top", int(BigTextAlign::top)},
                                   Choice{"bottom", int(BigTextAlign::bottom)}};

constexpr std::array options{
    OptionRow{.name = "--font",
              .kind = ValueKind::font,
              .value = "N|FILE[:N]",
              .help = "font N of the font folders, as glyphboardwright fonts numbers them, or "
                      "font N (default 1) of the .tdf file FILE"},
    OptionRow{.name = "--output",
              .short_name = "-o",
              .kind = ValueKind::file,
              .value = "OUT",
              .help = "the screen file, or the file of the export format its extension names, "
                      "to write; - is standard output"},
    OptionRow{.name = "--format",
              .kind = ValueKind::format,
              .value = "FORMAT",
              .help = "the export format, whatever the output's extension"},
    OptionRow{.name = "--at",
              .kind = ValueKind::text,
              .value = "ROW,COLUMN",
              .help = "the top left cell of the first letter (default 1,1)"},
    OptionRow{.name = "--onto",
              .kind = ValueKind::screen,
              .value = "SCREEN",
              .help = "draw over this screen file instead of a blank screen"},
    columns_option("the screen's width (default 80)"),
    OptionRow{.name = "--attr",
              .kind = ValueKind::text,
              .value = "HEX",
              .help = "the attribute block and outline fonts draw in (default 07)"},
    OptionRow{.name = "--outline-style",
              .kind = ValueKind::number,
              .value = "N",
              .least = 0,
              .most = outline_styles - 1,
              .help = "the line pieces outline fonts draw with, 0-18 (default 0)"},
    OptionRow{.name = "--align",
              .kind = ValueKind::choice,
              .choices = align_choices,
              .help = "letters hang from the line's top (default), or stand on the last row "
                      "above their descenders"},
};

bool hex_byte(std::string_view text, std::uint8_t& byte) {
    int value = 0;
    const char* const last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value, 16);
    if (text.empty() || text.size() > 2 || error != std::errc() || end != last) return false;
    byte = static_cast<std::uint8_t>(value);
    return true;
}

// A font number no font has, alone or after FILE: (fonts are numbered from 1).
bool numbered_below_one(std::string_view choice) {
    const auto colon = choice.rfind(':');
    int number = 1;
    return whole_number(colon == std::string_view::npos ? choice : choice.substr(colon + 1),
                        number) &&
           number < 1;
}

// TEXT with each "\n" a line break.
std::string lines_of(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The font --font names, and the file it is read from when it names one; reports why there
// is none.
std::optional<TdfFont> chosen_font(CommandIo& io, std::string_view choice, std::string& path) {
    int number = 0;
    if (whole_number(choice, number)) {
        FolderFontShelf shelf(font_folders_from_environment());
        if (number >= 1)
            if (std::optional<TdfFont> font = shelf_font(shelf, static_cast<std::uint64_t>(number)))
                return font;
        const auto fonts = static_cast<long long>(shelf_fonts(shelf).fonts.size());
        io.err << "glyphboardwright text: there is no font " << number
               << " in the font folders (glyphboardwright fonts lists "
               << count_of(fonts, "font", "fonts") << ")\n";
        return std::nullopt;
    }
    path = choice;
    number = 1;
    if (const auto colon = choice.rfind(':'); colon != std::string_view::npos) {
        int in_file = 0;
        if (whole_number(choice.substr(colon + 1), in_file)) {
            path = std::string(choice.substr(0, colon));
            number = in_file;
        }
    }
    std::vector<std::uint8_t> bytes;
    std::string reason;
    if (!read_input(io, path, bytes, reason)) {
        report_file(io, path, reason);
        return std::nullopt;
    }
    TdfFile read = read_tdf(bytes);
    if (number >= 1 && static_cast<std::size_t>(number) <= read.fonts.size())
        return std::move(read.fonts[static_cast<std::size_t>(number) - 1]);
    if (read.fonts.empty())
        report_file(io, path, read.problem);
    else
        report_file(io, path,
                    "has no font " + std::to_string(number) + " (it holds " +
                        count_of(static_cast<long long>(read.fonts.size()), "font", "fonts") +
                        (read.problem.empty() ? "" : "; then " + read.problem) + ")");
    return std::nullopt;
}

// The screen in the export format, as export writes it.
int write_export(CommandIo& io, const FileFormat& format, const Screen& screen,
                 const ExportContext& context, const std::string& output,
                 const InputFiles& inputs) {
    const ExportSettings& settings = context.settings;
    std::string bytes;
    if (format.picture) {
        std::vector<std::uint8_t> png;
        std::string error;
        PngExporter exporter(png_options(settings));
        if (!exporter.draw(screen.cells(), screen.columns, screen.display, png, error)) {
            report_file(io, output, error);
            return exit_failure;
        }
        bytes.assign(png.begin(), png.end());
    } else {
        const Encoded encoded = format.encode(screen, context);
        if (!encoded.note.empty()) report_file(io, output, encoded.note);
        bytes = encoded.bytes;
    }
    return write_output(io, output, bytes, inputs) ? 0 : exit_failure;
}

} // namespace

int text_command(std::span<const std::string_view> args, CommandIo& io) {
    CommandLine line(text_subcommand, args, io);
    std::vector<std::string> texts;
    std::string output, font_choice, onto, format_text;
    ExportSettings settings;
    OptionSet given = 0; // format options, to check against the format
    int columns = default_columns;
    int row = 1, column = 1;
    BigTextStyle style;
    BigTextAlign align = BigTextAlign::top;
    std::string_view v;
    while (line.next()) {
        if (line.is("--output")) {
            if (line.value(v)) output = v;
        } else if (line.is("--font")) {
            if (line.value(v)) {
                font_choice = v;
                if (numbered_below_one(v))
                    line.usage_error("--font takes N or FILE[:N], fonts numbered from 1");
            }
        } else if (line.is("--format")) {
            if (line.value(v)) format_text = v;
        } else if (line.is("--onto")) {
            if (line.value(v)) onto = v;
        } else if (line.is("--columns")) {
            line.columns(columns);
        } else if (line.is("--at")) {
            if (line.value(v)) {
                const auto comma = v.find(',');
                if (comma == std::string_view::npos || !whole_number(v.substr(0, comma), row) ||
                    !whole_number(v.substr(comma + 1), column))
                    line.usage_error("--at takes ROW,COLUMN, as 3,10");
            }
        } else if (line.is("--attr")) {
            if (line.value(v) && !hex_byte(v, style.attribute))
                line.usage_error("--attr takes a hexadecimal attribute byte, 00 to FF");
        } else if (line.is("--outline-style")) {
            line.number(style.outline_style);
        } else if (line.is("--align")) {
            line.choice(align);
        } else if (line.is_operand()) {
            texts.emplace_back(line.operand());
        } else if (!take_format_option(line, settings, given)) {
            line.unknown();
        }
    }
    if (line.helped()) return 0;
    if (!line.failed()) {
        if (font_choice.empty())
            line.usage_error("give the font with --font N or --font FILE[:N]");
        else if (texts.size() != 1)
            line.usage_error("give the text as one argument (in quotes when it has blanks)");
        else if (output.empty())
            line.usage_error("give the screen file to write with -o OUT");
        else if (output == "-" && format_text.empty())
            line.usage_error("give --format when the output has no file name");
        else if (row < 1 || row > screen_rows || column < 1 || column > columns)
            line.usage_error("--at is outside the screen: rows 1-25, columns 1-" +
                             std::to_string(columns));
    }
    if (line.failed()) return exit_usage;

    // An output whose extension names no export format is a screen file, which takes only the
    // record's texts.
    const FileFormat* format = format_of_path(output);
    if (!format_text.empty() || output == "-" || (format && format->exports())) {
        format = chosen_format(line, FormatUse::exported, format_text, output, given);
        if (format == nullptr || !writable_to(line, io, *format, output)) return exit_usage;
    } else if (const auto stray = export_option_outside(given, format_option::credits);
               !stray.empty()) {
        line.usage_error(std::string(stray) + " does not apply to a screen file");
        return exit_usage;
    } else {
        format = nullptr;
    }

    std::string font_path;
    const std::optional<TdfFont> font = chosen_font(io, font_choice, font_path);
    if (!font) return exit_failure;
    Screen screen = Screen::blank(columns, DisplayKind::colour);
    std::optional<Sauce> record;
    if (!onto.empty() && !load_screen(io, onto, columns, screen, &record)) return exit_failure;

    std::array<int, screen_rows> widths{};
    for (int r = 0; r < screen_rows; ++r)
        widths[static_cast<std::size_t>(r)] = work_area_columns(r + 1, columns);
    Canvas canvas{screen.cells(), columns, widths};
    BigTextPen pen = pen_at(row - 1, column - 1);
    draw_big_text(canvas, *font, style, pen, lines_of(texts.front()), align);

    std::vector<std::string> inputs;
    for (const std::string& input : {font_path, onto})
        if (!input.empty()) inputs.push_back(input);
    const InputFiles input_files(inputs);
    if (output != "-" && input_files.holds(io, output)) return exit_failure;
    const ExportContext context{
        settings, onto, output == "-" ? std::string() : fs::path(output).stem().string(), record};
    if (format != nullptr) return write_export(io, *format, screen, context, output, input_files);
    return write_screen_output(io, output, screen, input_files, record_credits(context),
                               record_date(context))
               ? 0
               : exit_failure;
}

const Subcommand text_subcommand{
    .name = "text",
    .synopsis = "--font N|FILE[:N] [options] TEXT -o OUT",
    .summary = "draw TEXT in the big letters of a TheDraw font",
    .description = "Draws TEXT in the big letters of a TheDraw font on a blank screen, or on "
                   "SCREEN, and writes it to OUT: a screen file, or the export format OUT's "
                   "extension or --format names, as export writes it, with the same options. "
                   "-o - writes to standard output (where a binary format is refused while it "
                   "is a terminal) and needs --format. A screen file takes --title, --author, "
                   "--group and --comment as a SAUCE record after its screen.\n\\n in TEXT "
                   "starts the next line of big text, below the tallest letter of the line, at "
                   "the column the text began.",
    .options = options,
    .formats = FormatUse::exported,
    .operands = Operands::text,
    .run = text_command,
};

} // namespace gbw
