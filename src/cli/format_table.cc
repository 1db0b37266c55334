// SPDX-License-Identifier: MIT
#include "format_table.hh"

#include <cstdio>
#include <utility>

#include "command_files.hh"
#include "formats/ansi_format.hh"
#include "formats/bin_format.hh"
#include "formats/cp437.hh"
#include "formats/html_format.hh"
#include "formats/source_code_format.hh"
#include "formats/source_name.hh"
#include "formats/text_format.hh"
#include "formats/utf8.hh"
#include "formats/xbin_format.hh"
#include "image/png_requests.hh"
#include "system/path_name.hh"

namespace gbw {

namespace {

namespace option = format_option;

// Holds the table of file formats and the tables of their options, and answers what commands ask
// of them. A row joins a format's names to adapters, which turn the shared settings into the
// arguments of one encoder or decoder, and to the set of options it accepts. While arguments are
// read, take_format_option stores each value and notes its bit in a set. That set then goes to
// chosen_format, which finds the row and refuses options foreign to it, and to writable_to, which
// guards the terminal; write_encoded runs the encoder. The tables are checked at compile time, so
// an inconsistent row does not build.
std::string replaced_note(int replaced, std::string_view why) {
    return replaced > 0 ? count_of(replaced, "character", "characters") + std::string(why) : "";
}

} // namespace

// Starts from the credits of the input's own record and replaces only the fields whose option was
// given. The optional is tested and not its text, so --title with an empty value clears an
// inherited title. Comments are replaced as a whole list, not added to the old ones.
SauceCredits record_credits(const ExportContext& c) {
    SauceCredits credits = c.input_sauce ? c.input_sauce->credits : SauceCredits{};
    const ExportSettings& s = c.settings;
    if (s.title) credits.title = *s.title;
    if (s.author) credits.author = *s.author;
    if (s.group) credits.group = *s.group;
    if (s.comments) credits.comments = *s.comments;
    return credits;
}

// The date in the input's record comes first, then the input file's own date. Today's date is used
// only when both are missing and the settings ask for it; otherwise the result may be empty.
std::string record_date(const ExportContext& c) {
    if (c.input_sauce && !c.input_sauce->date.empty()) return c.input_sauce->date;
    const std::string changed = c.input.empty() ? std::string() : file_date(c.input);
    return changed.empty() && c.settings.dated_today ? local_date_today() : changed;
}

namespace {

// The options are filled by position, so the two flags in front must keep their order: swapping
// them would still compile.
Encoded ans_encoder(const Screen& screen, const ExportContext& c) {
    const AnsiText text =
        encode_ansi(screen, {c.settings.utf8, c.settings.ice, record_date(c), record_credits(c)});
    return {text.bytes, replaced_note(text.replaced,
                                      " an art viewer would act on written as look-alike glyphs")};
}

// The setting is stored as a refusal and passed on negated, so --no-sauce makes the first option
// false.
Encoded bin_encoder(const Screen& screen, const ExportContext& c) {
    return {encode_bin(screen,
                       {!c.settings.no_sauce, c.settings.ice, record_date(c), record_credits(c)}),
            {}};
}

// Negated in the same way: --uncompressed makes the first option false.
Encoded xbin_encoder(const Screen& screen, const ExportContext& c) {
    return {encode_xbin(screen, {!c.settings.uncompressed, c.settings.ice, record_date(c),
                                 record_credits(c)}),
            {}};
}

Encoded text_encoder(const Screen& screen, const ExportContext& c) {
    const PlainText text = encode_text(screen, {c.settings.cp437});
    return {text.bytes,
            replaced_note(text.replaced, " that would break lines written as look-alike glyphs")};
}

// The page gets the name of the input, without its folders, and not that of the output.
Encoded html_encoder(const Screen& screen, const ExportContext& c) {
    return {encode_html(screen, std::string(file_name_of(c.input)), {c.settings.nine_dots}), {}};
}

// --name, else the output's file name made an identifier, else the input's.
std::string source_name(const ExportContext& c) {
    // Needs no conversion, because set_name has already refused anything but an identifier.
    if (!c.settings.name.empty()) return c.settings.name;
    // The stem is empty when the output is standard output, as export_context leaves it so.
    if (!c.output_stem.empty()) return identifier_from(c.output_stem);
    // Standard input has no file name to use, so its cells are called \"screen\".
    return identifier_from(c.input == "-" ? "screen" : std::string(stem_of(c.input)));
}

Encoded c_encoder(const Screen& screen, const ExportContext& c) {
    return {encode_c(screen, source_name(c)), {}};
}

Encoded c_header_encoder(const Screen& screen, const ExportContext& c) {
    return {encode_c_header(screen, source_name(c)), {}};
}

Encoded assembly_encoder(const Screen& screen, const ExportContext& c) {
    return {encode_assembly(screen, source_name(c)), {}};
}

// The bas row does not list the name option, so chosen_format turns --name away and the name comes
// from the output's or the input's file name.
Encoded basic_encoder(const Screen& screen, const ExportContext& c) {
    return {encode_basic(screen, source_name(c)), {}};
}

// Gives the importer the signature a table row holds. Only the common options are passed on; the
// cp437 setting matters to text_decoder alone.
ImportResult ans_decoder(std::span<const std::uint8_t> file, const ImportSettings& s) {
    return import_ansi(file, s.options);
}

ImportResult bin_decoder(std::span<const std::uint8_t> file, const ImportSettings& s) {
    return import_bin(file, s.options);
}

ImportResult xbin_decoder(std::span<const std::uint8_t> file, const ImportSettings& s) {
    return import_xbin(file, s.options);
}

ImportResult text_decoder(std::span<const std::uint8_t> file, const ImportSettings& s) {
    return import_text(file, s.options, {s.cp437});
}

// The format table, in the order the listings give it; a new format is one row here.
constexpr std::array formats{
    FileFormat{.name = "png",
               .extensions = "png",
               .carries = {.colours = true, .every_code = true},
               .picture = true,
               .binary = true,
               .export_options = option::nine_dots | option::blink | option::scale,
               .description = "the display, pixel for pixel"},
    FileFormat{.name = "ans",
               .extensions = "ans",
               .carries = {.colours = true},
               .encode = ans_encoder,
               // In code page 437 it holds the codes below 20h that art viewers draw as glyphs.
               .binary = true,
               .terminal_text = option::utf8,
               .decode = ans_decoder,
               .export_options = option::ice | option::utf8 | option::credits,
               .description = "ANSI art, with a SAUCE record"},
    FileFormat{.name = "bin",
               .extensions = "bin",
               .carries = {.colours = true, .every_code = true},
               .encode = bin_encoder,
               .binary = true,
               .decode = bin_decoder,
               .export_options = option::ice | option::no_sauce | option::credits,
               .description = "the cells, with a SAUCE record"},
    FileFormat{.name = "xb",
               .extensions = "xb",
               .carries = {.colours = true, .every_code = true},
               .encode = xbin_encoder,
               .binary = true,
               .decode = xbin_decoder,
               .export_options = option::ice | option::uncompressed | option::credits,
               .description = "XBin: the cells, compressed"},
    FileFormat{.name = "txt",
               .extensions = "txt",
               .carries = {},
               .encode = text_encoder,
               .decode = text_decoder,
               .export_options = option::cp437,
               .import_options = option::cp437,
               .description = "the characters as UTF-8 text"},
    FileFormat{.name = "html",
               .extensions = "html htm",
               .carries = {.colours = true, .every_code = true},
               .encode = html_encoder,
               .export_options = option::nine_dots,
               .description = "a web page, in the screen's colours"},
    FileFormat{.name = "c",
               .extensions = "c",
               .carries = {.colours = true, .every_code = true},
               .encode = c_encoder,
               .export_options = option::name,
               .description = "C: the cells as an array"},
    FileFormat{.name = "h",
               .extensions = "h",
               .carries = {.colours = true, .every_code = true},
               .encode = c_header_encoder,
               .export_options = option::name,
               .description = "C header: the array, static"},
    FileFormat{.name = "asm",
               .extensions = "asm inc",
               .carries = {.colours = true, .every_code = true},
               .encode = assembly_encoder,
               .export_options = option::name,
               .description = "nasm: the cells after a label"},
    FileFormat{.name = "bas",
               .extensions = "bas",
               .carries = {.colours = true, .every_code = true},
               .encode = basic_encoder,
               .description = "BASIC: a program that shows them"},
};

// A name typed by the user is used exactly or refused, while source_name reshapes names taken from
// files. A missing or refused value leaves the old name in place.
void set_name(std::string& name, CommandLine& line) {
    std::string_view v;
    if (!line.value(v)) return;
    if (is_identifier(v))
        name = v;
    else
        line.usage_error("--name takes letters, digits and _, not beginning with a digit and no C "
                         "or C++ keyword, not \"" +
                         std::string(v) + "\"");
}

// The option's value in code page 437, at most `limit` characters of it; a usage error otherwise.
bool record_text(std::string& field, std::string_view flag_name, std::size_t limit,
                 CommandLine& line) {
    std::string_view v;
    if (!line.value(v)) return false;
    const std::string flag(flag_name);
    // The field is emptied first, so it ends up with this value only, whatever it held before.
    field.clear();
    // There is no step in the loop header because next_utf8 moves `at` past the bytes it has read.
    for (std::size_t at = 0; at < v.size();) {
        const auto glyph =
            next_utf8(std::span(reinterpret_cast<const std::uint8_t*>(v.data()), v.size()), at);
        // Bytes that are not valid UTF-8 give no glyph and so no code, which lets one test below
        // catch both failures. The message tells them apart by whether there is a glyph: the euro
        // sign is reported as U+20AC, broken bytes as not being in UTF-8.
        const auto code = glyph ? cp437_code(*glyph) : std::nullopt;
        if (!code) {
            // The longest code point, U+10FFFF, takes 9 bytes with its end, so 16 are enough. The
            // buffer is filled only when there is a glyph, and read only then.
            char name[16];
            if (glyph) std::snprintf(name, sizeof name, "U+%04X", unsigned(*glyph));
            line.usage_error(flag + " takes the characters of code page 437" +
                             (glyph ? std::string(", which has no ") + name : ", in UTF-8"));
            return false;
        }
        field += static_cast<char>(*code);
    }
    // The limit is compared after conversion, when each character is one byte. An é takes two
    // bytes in the argument but counts once here.
    if (field.size() <= limit) return true;
    line.usage_error(flag + " takes at most " + std::to_string(limit) + " characters, not " +
                     std::to_string(field.size()));
    return false;
}

// emplace sets the optional before the value is read, so a given option differs from an absent one
// even when its text is empty. Giving the option again replaces the earlier text.
void set_record_field(std::optional<std::string>& field, std::string_view flag, std::size_t limit,
                      CommandLine& line) {
    record_text(field.emplace(), flag, limit, line);
}

// The first --comment creates the list, and from then on record_credits uses it in place of the
// input's comments.
void add_comment(std::optional<std::vector<std::string>>& comments, CommandLine& line) {
    if (!comments) comments.emplace();
    // Tested before adding, so the list never grows past the limit and the refused comment leaves
    // no empty line behind.
    if (comments->size() == sauce_most_comments) {
        line.usage_error("--comment is taken at most " + std::to_string(sauce_most_comments) +
                         " times");
        return;
    }
    // emplace_back returns the new, empty string, which is filled in place inside the list.
    record_text(comments->emplace_back(), "--comment", sauce_comment_length, line);
}

using ExportOption = FormatOption<ExportSettings>;
// Each row ties an option's bit to its flag and help and to the function that stores its value.
// Options without a value ignore the command line they are handed; the others read their value
// from it. The order of the rows matters beyond the listings, because flag_not_applying names the
// first matching row in an error.
constexpr std::array export_options{
    ExportOption{option::ice,
                 {.name = "--ice", .help = "bit 7 is a bright background, not blinking"},
                 [](ExportSettings& s, CommandLine&) { s.ice = true; }},
    ExportOption{option::utf8,
                 {.name = "--utf8", .help = "UTF-8 for modern terminals, without a SAUCE record"},
                 [](ExportSettings& s, CommandLine&) { s.utf8 = true; }},
    ExportOption{option::no_sauce,
                 {.name = "--no-sauce", .help = "only the cells, columns x 25 x 2 bytes"},
                 [](ExportSettings& s, CommandLine&) { s.no_sauce = true; }},
    ExportOption{option::uncompressed,
                 {.name = "--uncompressed", .help = "the cells without compression"},
                 [](ExportSettings& s, CommandLine&) { s.uncompressed = true; }},
    ExportOption{option::cp437,
                 {.name = "--cp437", .help = "the raw character codes instead of UTF-8"},
                 [](ExportSettings& s, CommandLine&) { s.cp437 = true; }},
    ExportOption{option::nine_dots,
                 {.name = "--9px", .help = "the VGA's 9-dot character cells (720 x 400)"},
                 [](ExportSettings& s, CommandLine&) { s.nine_dots = true; }},
    ExportOption{option::blink,
                 {.name = "--blink",
                  .kind = ValueKind::choice,
                  .choices = blink_choices,
                  .help = "blinking text shown, hidden, or both as two frames"},
                 [](ExportSettings& s, CommandLine& line) { line.choice(s.blink); }},
    ExportOption{option::scale,
                 {.name = "--scale",
                  .kind = ValueKind::number,
                  .value = "N",
                  .least = 1,
                  .most = largest_scale,
                  .help = "each pixel N x N pixels (1-16)"},
                 [](ExportSettings& s, CommandLine& line) { line.number(s.scale); }},
    ExportOption{option::name,
                 {.name = "--name",
                  .kind = ValueKind::text,
                  .value = "IDENT",
                  .help = "the name defined (default: the output's name)"},
                 [](ExportSettings& s, CommandLine& line) { set_name(s.name, line); }},
    ExportOption{option::title,
                 {.name = "--title",
                  .kind = ValueKind::text,
                  .value = "TEXT",
                  .help = "the SAUCE record's title (35 characters)"},
                 [](ExportSettings& s, CommandLine& line) {
                     // The flag is spelled out again because this function is handed only the
                     // settings and the command line, and record_text needs the flag for its
                     // messages.
                     set_record_field(s.title, "--title", sauce_title_length, line);
                 }},
    ExportOption{option::author,
                 {.name = "--author",
                  .kind = ValueKind::text,
                  .value = "TEXT",
                  .help = "its author (20 characters)"},
                 [](ExportSettings& s, CommandLine& line) {
                     set_record_field(s.author, "--author", sauce_author_length, line);
                 }},
    ExportOption{option::group,
                 {.name = "--group",
                  .kind = ValueKind::text,
                  .value = "TEXT",
                  .help = "the author's group (20 characters)"},
                 [](ExportSettings& s, CommandLine& line) {
                     set_record_field(s.group, "--group", sauce_group_length, line);
                 }},
    ExportOption{option::comment,
                 {.name = "--comment",
                  .kind = ValueKind::text,
                  .value = "TEXT",
                  .help = "a comment line (64 characters), again for more",
                  .repeatable = true},
                 [](ExportSettings& s, CommandLine& line) { add_comment(s.comments, line); }},
};

using ImportOption = FormatOption<ImportSettings>;
// The bit is the one --cp437 has in export_options too, so a set of given options can only be read
// against the table it was collected from.
constexpr std::array import_options{
    ImportOption{option::cp437,
                 {.name = "--cp437", .help = "the file holds code page 437 bytes, not UTF-8"},
                 [](ImportSettings& s, CommandLine&) { s.cp437 = true; }},
};

// Lookups return the first row that matches, so a word shared by two rows would hide the later
// one. Pairs are tried in both orders, because each pass tests only the words of row i against the
// name and extensions of row j.
constexpr bool names_unique() {
    for (std::size_t i = 0; i < formats.size(); ++i)
        for (std::size_t j = 0; j < formats.size(); ++j) {
            // A row is not compared with itself, since its name is usually one of its own
            // extensions, as with \"png\".
            if (i == j) continue;
            const std::string_view extensions = formats[i].extensions;
            if (formats[j].name == formats[i].name || formats[j].has_extension(formats[i].name))
                return false;
            // next_word moves `at` along the blank-separated list, so \"html htm\" is tested as
            // html and then as htm.
            for (std::size_t at = 0; at < extensions.size();)
                if (const std::string_view e = next_word(extensions, at);
                    formats[j].name == e || formats[j].has_extension(e))
                    return false;
        }
    return true;
}
static_assert(names_unique(), "two formats share a name or an extension");

// Every option a row names is one of the table's, and a row either encodes or draws.
constexpr bool rows_sound() {
    // Collects the bits that have a row in each option table. A bit that is left in a format's set
    // once these are masked out would belong to an option that no flag can give.
    OptionSet exported = 0, imported = 0;
    for (const ExportOption& o : export_options)
        exported |= o.bit;
    for (const ImportOption& o : import_options)
        imported |= o.bit;
    for (const FileFormat& f : formats)
        if ((f.export_options & ~exported) != 0 || (f.import_options & ~imported) != 0 ||
            (f.encode != nullptr && f.picture) || f.first_extension().empty())
            return false;
    return true;
}
static_assert(rows_sound(), "a row names an unknown option, or both encodes and draws");

// A line of the listing fits 80 columns in the manual page's indentation.
constexpr bool descriptions_short() {
    // The listing's columns take 2 + 6 + 11 + 16 = 35 characters before the description, so 38
    // more make 73 and leave 7 of the 80 for the indentation.
    for (const FileFormat& f : formats)
        if (f.description.size() > 38) return false;
    return true;
}
static_assert(descriptions_short(), "a description is longer than 38 characters");

// A format that can be both exported and imported counts for either use, and `any` takes a row
// without asking what it can do.
bool of_use(const FileFormat& f, FormatUse use) {
    return use == FormatUse::any || (use == FormatUse::exported && f.exports()) ||
           (use == FormatUse::imported && f.imports());
}

// A column of the listing: the text and blanks to `width`, and at least one blank.
std::string listing_column(std::string text, std::size_t width) {
    // Text that is too long is not cut but pushes the next column along. The extensions \".html
    // .htm\" are 10 characters and just fit a width of 11 with their one blank.
    text.resize(std::max(width, text.size() + 1), ' ');
    return text;
}

// "a, b or c", or "a, b, c" when `last` is ", ".
std::string joined(const std::vector<std::string_view>& names, std::string_view last) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Only the gap before the final name gets `last`: c, h and asm with \" or \" give \"c, h
        // or asm\". A single name stands alone, and no names give an empty text.
        if (i > 0) text += i + 1 == names.size() ? last : ", ";
        text += names[i];
    }
    return text;
}

// Tells whether the current argument is one of these options, not whether its value was good. A
// bad value is reported through the command line and still returns true, so the caller does not go
// on to treat the flag as unknown.
template <class Settings>
bool take_option(CommandLine& line, std::span<const FormatOption<Settings>> options,
                 Settings& settings, OptionSet& given) {
    for (const FormatOption<Settings>& option : options) {
        if (!line.is(option.option.name)) continue;
        // Noted before the value is read, so the bit is set even when the value is refused.
        given |= option.bit;
        option.apply(settings, line);
        return true;
    }
    return false;
}

// The flag of the first of the `given` options outside `applying`; empty when there is none.
template <class Settings>
std::string_view flag_not_applying(std::span<const FormatOption<Settings>> options, OptionSet given,
                                   OptionSet applying) {
    // Goes in table order, not in the order typed: --9px and --ice given for txt are answered with
    // --ice. With `applying` 0 it simply turns the first bit of a set back into its flag, which
    // chosen_format and writable_to use for their messages.
    for (const FormatOption<Settings>& option : options)
        if ((given & option.bit) != 0 && (applying & option.bit) == 0) return option.option.name;
    return {};
}

} // namespace

// The span views a static table, so it and the row pointers returned by the lookups below stay
// valid for the whole run.
std::span<const FileFormat> file_formats() {
    return formats;
}

std::span<const FormatOption<ExportSettings>> export_format_options() {
    return export_options;
}

std::span<const FormatOption<ImportSettings>> import_format_options() {
    return import_options;
}

// Extensions are accepted as well as names, so \"htm\" finds html and \"inc\" finds asm. The text
// is compared as given, without the lowering format_of_path does; null means that no row matches.
const FileFormat* format_named(std::string_view name) {
    for (const FileFormat& f : formats)
        if (f.name == name || f.has_extension(name)) return &f;
    return nullptr;
}

const FileFormat* format_of_path(std::string_view path) {
    const auto dot = path.rfind('.');
    const auto slash = path.rfind('/');
    // A dot before the last slash belongs to a folder, so \"art.d/screen\" has no extension. A
    // lone \"-\" has none either, and chosen_format then asks for --format.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return nullptr;
    // Only what follows the last dot counts: \"a.ans.TXT\" gives \"txt\".
    const std::string extension = ascii_lowered(path.substr(dot + 1));
    // A path that ends in its dot names no format.
    if (extension.empty()) return nullptr;
    for (const FileFormat& f : formats)
        if (f.has_extension(extension)) return &f;
    return nullptr;
}

std::string format_names(FormatUse use) {
    std::vector<std::string_view> names;
    for (const FileFormat& f : formats)
        if (of_use(f, use)) names.push_back(f.name);
    return joined(names, " or ");
}

std::string format_listing(FormatUse use) {
    std::string listing;
    for (const FileFormat& f : formats) {
        if (!of_use(f, use)) continue;
        // The first dot is put here and each blank in the list brings the next one, so \"html
        // htm\" becomes \".html .htm\".
        std::string extensions = ".";
        for (const char c : f.extensions)
            extensions += c == ' ' ? std::string(" .") : std::string(1, c);
        const char* const does = f.exports() && f.imports() ? "export, import"
                                 : f.exports()              ? "export"
                                                            : "import";
        // These widths and the 38 in descriptions_short belong together: a wider column here needs
        // a smaller limit there.
        listing += "  " + listing_column(std::string(f.name), 6) + listing_column(extensions, 11) +
                   listing_column(does, 16) + std::string(f.description) + "\n";
    }
    return listing;
}

// A row is named when it shares at least one bit with `bit`, so a set of several options works
// too. nine_dots gives \"png, html\" for export. Every use other than `imported` looks at the
// export options.
std::string option_formats(OptionSet bit, FormatUse use) {
    std::vector<std::string_view> names;
    for (const FileFormat& f : formats)
        if ((use == FormatUse::imported ? f.import_options : f.export_options) & bit)
            names.push_back(f.name);
    return joined(names, ", ");
}

// The template argument is written out because a std::array is not deduced as a std::span
// parameter.
bool take_format_option(CommandLine& line, ExportSettings& settings, OptionSet& given) {
    return take_option<ExportSettings>(line, export_options, settings, given);
}

bool take_format_option(CommandLine& line, ImportSettings& settings, OptionSet& given) {
    return take_option<ImportSettings>(line, import_options, settings, given);
}

std::string_view export_option_outside(OptionSet given, OptionSet applying) {
    return flag_not_applying<ExportSettings>(export_options, given, applying);
}

bool writable_to(CommandLine& line, const CommandIo& io, const FileFormat& format, OptionSet given,
                 const std::string& output) {
    // Any one of these is enough: a real file, a format that is not binary, an option given that
    // makes this format text, or standard output going elsewhere. So ans passes on a terminal with
    // --utf8.
    if (output != "-" || !format.binary || (given & format.terminal_text) != 0 ||
        !io.out_is_terminal)
        return true;
    // Finds the flag that would turn the format into text, for the advice in the message: --utf8
    // for ans. It is empty for a format without such an option, and that part is then left out.
    const std::string_view text_option =
        flag_not_applying<ExportSettings>(export_options, format.terminal_text, 0);
    line.usage_error(std::string(format.name) + " data is not written to a terminal; " +
                     (text_option.empty() ? "" : "give " + std::string(text_option) + ", ") +
                     "redirect standard output or give -o FILE");
    return false;
}

// An output of \"-\" is stored as an empty stem, which source_name takes as the sign to use the
// input's name.
ExportContext export_context(const ExportSettings& settings, const std::string& input,
                             const std::string& output, std::optional<Sauce> input_sauce) {
    return {settings, input, output == "-" ? std::string() : std::string(stem_of(output)),
            std::move(input_sauce)};
}

bool write_encoded(CommandIo& io, const FileFormat& format, const Screen& screen,
                   const ExportContext& context, const std::string& noted,
                   const std::string& output, const InputFiles& inputs) {
    // Called without a test, so the row must have an encoder. png has none, as it is a picture
    // format, and must not be passed here.
    const Encoded encoded = format.encode(screen, context);
    // A note about replaced characters is only information: it is reported before the bytes are
    // written, and the result depends on write_output alone.
    if (!encoded.note.empty()) report_file(io, noted, encoded.note);
    return write_output(io, output, encoded.bytes, inputs);
}

// Returns a row that suits the use and all the given options, or null once a usage error has been
// reported. It has to run after the last argument is read, because `given` must be complete for
// the checks.
const FileFormat* chosen_format(CommandLine& line, FormatUse use, const std::string& format_text,
                                const std::string& path, OptionSet given) {
    const bool exported = use == FormatUse::exported;
    const std::string names = format_names(use);
    // A format given by name wins over the path's extension, which is not looked at in that case.
    const FileFormat* const format =
        format_text.empty() ? format_of_path(path) : format_named(format_text);
    if (format == nullptr) {
        if (!format_text.empty())
            line.usage_error("unknown format \"" + format_text + "\"; give " + names);
        else if (path == "-")
            line.usage_error(std::string(exported ? "standard output" : "standard input") +
                             " has no extension to name its format; give --format " + names);
        else
            line.usage_error(path + ": its extension names no format; give --format " + names);
        return nullptr;
    }
    if (!of_use(*format, use)) {
        line.usage_error(std::string(format->name) + " cannot be " +
                         (exported ? "exported" : "imported") + "; give " + names);
        return nullptr;
    }
    // `given` is read against the table of the same direction, because the two tables share bits.
    const std::string_view stray =
        exported ? flag_not_applying<ExportSettings>(export_options, given, format->export_options)
                 : flag_not_applying<ImportSettings>(import_options, given, format->import_options);
    if (!stray.empty()) {
        line.usage_error(std::string(stray) + " does not apply to " + std::string(format->name));
        return nullptr;
    }
    // The record's texts need the record, which these leave out.
    const std::string_view credit =
        flag_not_applying<ExportSettings>(export_options, given & option::credits, 0);
    const std::string_view unrecorded = flag_not_applying<ExportSettings>(
        export_options, given & (option::utf8 | option::no_sauce), 0);
    // Both flags can suit the row and so pass the check above: ans accepts --title and --utf8, and
    // bin accepts --title and --no-sauce. Only the pair is refused. Import is left out because
    // these are export options.
    if (exported && !credit.empty() && !unrecorded.empty()) {
        line.usage_error(std::string(credit) + " goes into the SAUCE record, which " +
                         std::string(unrecorded) + " leaves out");
        return nullptr;
    }
    return format;
}

} // namespace gbw
