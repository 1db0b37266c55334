// SPDX-License-Identifier: MIT
#include "text_command.hh"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "big_text/big_text.hh"
#include "big_text/shelf_fonts.hh"
#include "command_files.hh"
#include "format_table.hh"
#include "formats/ascii_text.hh"
#include "formats/text_page.hh"
#include "formats/utf8.hh"
#include "formats/visible_text.hh"
#include "system/file_status.hh"

namespace gbw {

namespace {

// Draws a text in the letters of a chosen font onto a screen and writes the result as a screen
// file or in an export format. text_command reads the options and settles the output format first.
// Then lines_of decodes the text, chosen_font finds the font by number, name or file, and draws
// checks that the font can show something of it. The letters go onto a blank or loaded screen,
// which write_export or write_screen_output writes as the last step. Wrong usage thus ends with
// exit_usage before a font is looked for, and later failures end with exit_failure.
constexpr std::array align_choices{Choice{"top", int(BigTextAlign::top)},
                                   Choice{"bottom", int(BigTextAlign::bottom)}};

// Help, completion and parsing share these rows, and each one also needs its branch in
// text_command's loop, where its value is stored. The options of the export formats are not here:
// they come from the format table through the row's formats field and are taken by
// take_format_option.
constexpr std::array options{
    OptionRow{.name = "--font",
              .kind = ValueKind::font,
              .value = "N|NAME|FILE[:N]",
              .help = "font N of the font folders, as glyphboardwright fonts numbers them; the "
                      "font NAME there (a FIGlet or TOIlet font's file name without .flf or "
                      ".tlf, a TheDraw font's own name; case does not matter); or font N "
                      "(default 1) of the font file FILE"},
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
              .help = "the top left cell of the first letter (default 1,1; in a font written "
                      "right to left, each line ending at the last column but one, as figlet "
                      "lays it out)"},
    OptionRow{.name = "--onto",
              .kind = ValueKind::screen,
              .value = "SCREEN",
              .help = "draw over this screen file instead of a blank screen"},
    columns_option("the screen's width (default 80)"),
    OptionRow{.name = "--attr",
              .kind = ValueKind::text,
              .value = "HEX",
              .help = "the attribute block, outline, FIGlet and TOIlet fonts draw in: 1E, 0x1E "
                      "or 1Eh (default 07)"},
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
                      "above their descenders, by the rows the letters hold"},
};

// An attribute byte in hexadecimal: "1E", "0x1E" or "1Eh".
bool hex_byte(std::string_view text, std::uint8_t& byte) {
    // Only one of the two marks is taken off. "0x1Eh" loses its prefix, is left with three
    // characters and is refused below, and so is a lone "h", which leaves nothing.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.remove_prefix(2);
    else if (!text.empty() && (text.back() == 'h' || text.back() == 'H'))
        text.remove_suffix(1);
    int value = 0;
    const char* const last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value, 16);
    // The comparison of end with last refuses a text that is only partly a number: "1G" would
    // otherwise pass as 1. On failure byte keeps its value, so the caller's default stays.
    if (text.empty() || text.size() > 2 || error != std::errc() || end != last) return false;
    byte = static_cast<std::uint8_t>(value);
    return true;
}

// A font number no font has, alone or after FILE: (fonts are numbered from 1).
bool numbered_below_one(std::string_view choice) {
    // "0" and "letters.tdf:0" give true. A font's name, or a file with a number from 1 up, gives
    // false, because whole_number fails or the number is not below 1. The last colon is the one
    // that counts, so a path may hold others.
    const auto colon = choice.rfind(':');
    int number = 1;
    return whole_number(colon == std::string_view::npos ? choice : choice.substr(colon + 1),
                        number) &&
           number < 1;
}

// TEXT's characters (UTF-8, a stray byte standing for itself) with each "\n" a line break.
std::u32string lines_of(std::string_view text) {
    std::u32string out;
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              text.size());
    for (std::size_t i = 0; i < bytes.size();) {
        // A backslash with anything else after it, or at the very end, is an ordinary character.
        // There is no escape for the pair itself: of two backslashes and an n, the first stands
        // for itself and the other two make the break.
        if (bytes[i] == '\\' && i + 1 < bytes.size() && bytes[i + 1] == 'n') {
            out += U'\n';
            i += 2;
            continue;
        }
        // next_utf8 moves i, so the start is kept to find the stray byte again when there is no
        // character. The loop counts on i moving in that case too.
        const std::size_t start = i;
        const std::optional<char32_t> c = next_utf8(bytes, i);
        out += c ? *c : char32_t{bytes[start]};
    }
    return out;
}

// The characters each in quotes, as a reader lists them: "Q", "?" or "é".
std::string quoted_list(std::u32string_view characters) {
    std::string out;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // The last of several is joined with "or" and the ones before it with commas, so three
        // give "a", "b" or "c".
        if (i > 0) out += i + 1 == characters.size() ? " or " : ", ";
        out += '"';
        append_utf8(out, characters[i]);
        out += '"';
    }
    return out;
}

// Tells whether a name is written as a font file, by its extension in either case. chosen_font
// uses it so that a missing file with such a name is reported as a file and not looked up as a
// font's name.
bool font_file_name(std::string_view name) {
    const std::string lowered = ascii_lowered(name);
    return lowered.ends_with(".tdf") || lowered.ends_with(".flf") || lowered.ends_with(".tlf");
}

// The fonts of the folders, for the count a message gives.
std::size_t fonts_in_folders(FontShelf& shelf) {
    // Reads each font file of the folders, so it is called only for a message that is being
    // written anyway. A file that cannot be read adds nothing to the count, and its reason is
    // dropped here.
    std::size_t count = 0;
    for (const std::string& path : shelf.paths()) {
        FontFile file{path, {}};
        std::string reason;
        if (shelf.read(path, file.bytes, reason)) count += fonts_of_file(file, reason).size();
    }
    return count;
}

// The files of the font folders that could not be read, as the rest of a message.
std::string unread(const std::vector<FontProblem>& problems) {
    // Each entry starts with its own "; ", so the result can follow a finished sentence, and with
    // no problems it is empty.
    std::string text;
    for (const FontProblem& p : problems)
        text += "; " + input_name(p.path) + " " + p.reason;
    return text;
}

// The font --font names, by its number in the font folders, a file (and the number of a font
// in it) or a font's name; reports why there is none. Of a FIGlet or TOIlet font, only what
// the text needs is read.
std::optional<ShelfFont> chosen_font(CommandIo& io, std::string_view choice,
                                     std::u32string_view text) {
    int number = 0;
    FolderFontShelf shelf(font_folders_from_environment());
    std::vector<FontProblem> problems;
    // A whole number is looked up in the font folders even if a file has that name; "./3" names
    // the file, since it is not a number.
    if (whole_number(choice, number)) {
        // Fonts are numbered from 1, so 0 is not looked up and goes straight to the message.
        if (number >= 1)
            if (std::optional<ShelfFont> font =
                    shelf_font(shelf, static_cast<std::uint64_t>(number), &problems, text))
                return font;
        io.err << "glyphboardwright text: there is no font " << number
               << " in the font folders (glyphboardwright fonts lists "
               << count_of(static_cast<long long>(fonts_in_folders(shelf)), "font", "fonts") << ")"
               << visible_text(unread(problems)) << "\n";
        return std::nullopt;
    }
    std::string path(choice);
    // Without a number after the file its first font is meant. In "letters.tdf:2" the part before
    // the last colon becomes the path and 2 the number; when no number follows the colon, it stays
    // part of the path.
    number = 1;
    if (const auto colon = choice.rfind(':'); colon != std::string_view::npos) {
        int in_file = 0;
        if (whole_number(choice.substr(colon + 1), in_file)) {
            path = std::string(choice.substr(0, colon));
            number = in_file;
        }
    }
    // A name that is no file and not written as one is a font's name; a folder of that name
    // beside it is no font either.
    const FileStatus status = file_status(path);
    // An unchanged path means no number was split off, and "-" is left to read_input. A choice
    // with a slash or a font file's extension is read as a file even when there is none, so the
    // message is then about that file.
    if (path == choice && path != "-" && choice.find('/') == std::string_view::npos &&
        !font_file_name(path) && (!status.exists() || status.kind == FileKind::directory)) {
        if (std::optional<ShelfFont> font = shelf_font_named(shelf, choice, &problems, text))
            return font;
        io.err << "glyphboardwright text: no font in the font folders is named \""
               << visible_text(choice) << "\" (glyphboardwright fonts lists them)"
               << visible_text(unread(problems)) << "\n";
        return std::nullopt;
    }
    FontFile file{path, {}};
    std::string reason;
    if (!read_input(io, path, file.bytes, reason, "font")) {
        report_file(io, path, reason);
        return std::nullopt;
    }
    std::string problem;
    // The text goes along so that only the letters it needs are read. A problem can come back
    // together with fonts, when the file goes wrong after the first of them.
    std::vector<ShelfFont> fonts = fonts_of_file(file, problem, FontUse::drawn, text);
    // A problem later in the file does not matter once the wanted font is there, so it goes
    // unreported in that case.
    if (number >= 1 && static_cast<std::size_t>(number) <= fonts.size())
        return std::move(fonts[static_cast<std::size_t>(number) - 1]);
    // With no fonts at all the problem itself is the message. Otherwise the message gives how many
    // fonts the file holds, and the problem follows as what came after them.
    if (fonts.empty())
        report_file(io, path, problem);
    else
        report_file(io, path,
                    "has no font " + std::to_string(number) + " (it holds " +
                        count_of(static_cast<long long>(fonts.size()), "font", "fonts") +
                        (problem.empty() ? "" : "; then " + problem) + ")");
    return std::nullopt;
}

// Whether the font draws something of the text, naming the characters it lacks; not a font
// that draws with characters code page 437 lacks.
bool draws(CommandIo& io, const ShelfFont& font, const std::u32string& text) {
    // This check comes before the one for missing characters and depends on the font alone, so
    // such a font is refused whatever the text is.
    if (const std::string outside = character_outside_cp437(font.font); !outside.empty()) {
        report_file(io, font.path, "draws with " + outside + ", which code page 437 does not have");
        return false;
    }
    const std::u32string missing = missing_characters(font.font, text);
    if (missing.empty()) return true;
    // Blanks and line breaks do not count as something drawn. If the font lacks "é", the text "é
    // A" is still drawn after the message, while "é" alone is an error.
    const bool none_drawn = std::all_of(text.begin(), text.end(), [&](char32_t c) {
        return c == U'\n' || c == U' ' || missing.find(c) != std::u32string::npos;
    });
    io.err << "glyphboardwright text: the font has no " << visible_text(quoted_list(missing))
           << (none_drawn ? "; nothing of the text can be drawn\n" : "; the rest is drawn\n");
    return !none_drawn;
}

// The screen in the export format, as export writes it.
int write_export(CommandIo& io, const FileFormat& format, const Screen& screen,
                 const ExportContext& context, const std::string& output,
                 const InputFiles& inputs) {
    // Formats that are not pictures go to write_encoded, which writes them itself. A picture is
    // drawn below and then written with write_output.
    if (!format.picture)
        return write_encoded(io, format, screen, context, output, output, inputs) ? 0
                                                                                  : exit_failure;
    // The whole picture is made in memory first, so a failed drawing returns before the output is
    // written.
    std::vector<std::uint8_t> png;
    std::string error;
    PngExporter exporter(png_options(context.settings));
    if (!exporter.draw(screen.cells(), screen.columns, screen.display, png, error)) {
        report_file(io, output, error);
        return exit_failure;
    }
    return write_output(io, output, {reinterpret_cast<const char*>(png.data()), png.size()}, inputs)
               ? 0
               : exit_failure;
}

} // namespace

int text_command(std::span<const std::string_view> args, CommandIo& command_io) {
    // Every message of text names the command, those about its font and files too.
    CommandIo io = command_io;
    io.command_name = "text";
    CommandLine line(text_subcommand, args, io);
    std::vector<std::string> texts;
    std::string output, font_choice, onto, format_text;
    ExportSettings settings;
    OptionSet given = 0; // format options, to check against the format
    int columns = default_columns;
    int row = 1, column = 1;
    // A given 1,1 looks the same as the default 1,1, so it is remembered separately whether --at
    // was there at all. It decides where right-to-left fonts put their lines.
    bool at_given = false;
    BigTextStyle style;
    BigTextAlign align = BigTextAlign::top;
    std::string_view v;
    while (line.next()) {
        if (line.is("--output")) {
            if (line.value(v)) output = v;
        } else if (line.is("--font")) {
            if (line.value(v)) {
                font_choice = v;
                // A number below 1 can be refused here as wrong usage, without reading a font
                // file.
                if (numbered_below_one(v))
                    line.usage_error("--font takes N, NAME or FILE[:N], fonts numbered from 1");
            }
        } else if (line.is("--format")) {
            if (line.value(v)) format_text = v;
        } else if (line.is("--onto")) {
            if (line.value(v)) onto = v;
        } else if (line.is("--columns")) {
            line.columns(columns);
        } else if (line.is("--at")) {
            if (line.value(v)) {
                at_given = true;
                // Both halves must be whole numbers. Whether the cell lies on the screen is
                // checked after the loop, because --columns may still follow.
                const auto comma = v.find(',');
                if (comma == std::string_view::npos || !whole_number(v.substr(0, comma), row) ||
                    !whole_number(v.substr(comma + 1), column))
                    line.usage_error("--at takes ROW,COLUMN, as 3,10");
            }
        } else if (line.is("--attr")) {
            if (line.value(v) && !hex_byte(v, style.attribute))
                line.usage_error(
                    "--attr takes a hexadecimal attribute byte, 00 to FF (1E, 0x1E or 1Eh)");
        } else if (line.is("--outline-style")) {
            line.number(style.outline_style);
        } else if (line.is("--align")) {
            line.choice(align);
        } else if (line.is_operand()) {
            // Every operand is kept, so a text given without quotes shows up as several and is
            // refused below instead of being cut to its first word.
            texts.emplace_back(line.operand());
        } else if (!take_format_option(line, settings, given)) {
            line.unknown();
        }
    }
    // Asking for help ends the command with 0 before missing options are looked at, so --help
    // needs no font, text or output.
    if (line.helped()) return 0;
    // These checks need all the options read, and only the first that fails is reported. "--at
    // 1,60 --columns 40" is refused in either order, since column 60 is compared with the final
    // width.
    if (!line.failed()) {
        if (font_choice.empty())
            line.usage_error("give the font with --font N, --font NAME or --font FILE[:N]");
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
    // This catches the errors of the loop and those the checks above have just added.
    if (line.failed()) return exit_usage;

    // An output whose extension names no export format is a screen file, which takes only the
    // record's texts.
    const FileFormat* format = format_of_path(output);
    if (!format_text.empty() || output == "-" || (format && format->exports())) {
        format = chosen_format(line, FormatUse::exported, format_text, output, given);
        if (format == nullptr || !writable_to(line, io, *format, given, output)) return exit_usage;
    } else if (const auto stray = export_option_outside(given, format_option::credits);
               !stray.empty()) {
        // Of the format options a screen file can hold only the credits, so any other is refused
        // here rather than ignored.
        line.usage_error(std::string(stray) + " does not apply to a screen file");
        return exit_usage;
    } else {
        // The output's extension may belong to a format that is only imported. The pointer is
        // cleared because a null format is what later selects writing a screen file.
        format = nullptr;
    }

    // The checks above leave exactly one text here. It is decoded before the font is read, because
    // chosen_font uses it to read only the letters needed.
    const std::u32string text = lines_of(texts.front());
    const std::optional<ShelfFont> font = chosen_font(io, font_choice, text);
    if (!font) return exit_failure;
    // When nothing can be drawn the command stops here, so no empty screen is written.
    if (!draws(io, *font, text)) return exit_failure;

    // Without --onto the blank screen is used and the record stays empty; with it, load_screen
    // fills both from the file.
    Screen screen = Screen::blank(columns, DisplayKind::colour);
    std::optional<Sauce> record;
    if (!onto.empty() && !load_screen(io, onto, columns, screen, &record)) return exit_failure;

    // Each row gets its own usable width. work_area_columns counts rows from 1 and the array from
    // 0, hence the r + 1.
    std::array<int, screen_rows> widths{};
    for (int r = 0; r < screen_rows; ++r)
        widths[static_cast<std::size_t>(r)] = work_area_columns(r + 1, columns);
    // The canvas works on the screen's own cells, so the letters end up in the screen written
    // below. It is therefore made after load_screen has filled that screen.
    Canvas canvas{screen.cells(), columns, widths};
    // --at counts from 1 and the pen from 0, so the default 1,1 becomes 0,0.
    BigTextPen pen = pen_at(row - 1, column - 1);
    // As figlet does, a font written right to left puts each line against the right margin,
    // the last column left free.
    if (!at_given) pen.right_end = columns - 1;
    draw_big_text(canvas, font->font, style, pen, text, align);

    // The font's file is an input however --font found it.
    std::vector<std::string> inputs;
    // A screen given with --onto is an input beside the font, and without --onto the empty name is
    // left out.
    for (const std::string& input : {font->path, onto})
        if (!input.empty()) inputs.push_back(input);
    const InputFiles input_files(inputs);
    // Stops before an output that is one of the inputs would be written over. Standard output is
    // no named file, so it is not compared.
    if (output != "-" && input_files.holds(io, output)) return exit_failure;
    // Big text on a blank screen is signed the day it is drawn.
    settings.dated_today = onto.empty();
    // The context is built from the settings, so it has to come after dated_today is set. It also
    // carries the loaded screen's record, where there is one, to either way of writing.
    const ExportContext context = export_context(settings, onto, output, record);
    if (format != nullptr) return write_export(io, *format, screen, context, output, input_files);
    // A screen file carries a record, and so a date, only where it has credits.
    const SauceCredits credits = record_credits(context);
    return write_screen_output(io, output, screen, input_files, credits,
                               credits.empty() ? std::string() : record_date(context))
               ? 0
               : exit_failure;
}

// This row connects the name to text_command and supplies its help and completion. The formats
// field makes the help list the export formats and their options after the command's own, in step
// with the loop's call of take_format_option.
const Subcommand text_subcommand{
    .name = "text",
    .synopsis = "--font N|NAME|FILE[:N] [options] TEXT -o OUT",
    .summary = "draw TEXT in the big letters of a font",
    .description = "Draws TEXT in the big letters of a font (TheDraw, FIGlet or TOIlet) on a "
                   "blank screen, or on SCREEN, and writes it to OUT: a screen file, or the "
                   "export format OUT's extension or --format names, as export writes it, with "
                   "the same options. -o - writes to standard output (where binary formats, and "
                   "ans without --utf8, are refused while it is a terminal) and needs --format. A "
                   "screen file takes "
                   "--title, --author, --group and --comment as a SAUCE record after its "
                   "screen.\n\\n in TEXT starts the next line of big text, below the rows the "
                   "line's letters hold, at the column the text began. The characters of TEXT "
                   "the font lacks are named; none drawn at all is an error.",
    .options = options,
    .formats = FormatUse::exported,
    .operands = Operands::text,
    .run = text_command,
};

} // namespace gbw
