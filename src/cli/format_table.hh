// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "command_files.hh"
#include "command_line.hh"
#include "formats/ascii_text.hh"
#include "formats/import_result.hh"
#include "formats/sauce.hh"
#include "formats/screen.hh"
#include "png_export.hh"

namespace gbw {

// The options of export that apply to some formats only, as the command line set them.
struct ExportSettings {
    bool ice = false;
    bool utf8 = false;
    bool no_sauce = false;
    bool uncompressed = false;
    bool cp437 = false;
    std::string name;       // the identifier source code defines; empty: made of the output's name
    bool nine_dots = false; // the VGA's 9-dot character cells, in a picture or a web page
    BlinkFrames blink = BlinkFrames::visible;
    int scale = 1;
    // The record's texts as the options give them, in code page 437; those not given come from
    // the input's own record.
    std::optional<std::string> title, author, group;
    std::optional<std::vector<std::string>> comments;
    // Where the input gives no date, the record is dated the day it is written; else it has
    // none.
    bool dated_today = false;
};

// The image export program's options for these settings.
inline PngOptions png_options(const ExportSettings& s) {
    return {.nine_dots = s.nine_dots, .blink = s.blink, .scale = s.scale};
}

// What an encoder is told besides the screen.
struct ExportContext {
    const ExportSettings& settings;
    std::string input;       // the screen file as the command line names it; - is standard input
    std::string output_stem; // the output's file name without directory and extension; empty for -
    std::optional<Sauce> input_sauce; // the record the input has, if any
};

// The credits of the record an export writes: the options', else the input record's.
SauceCredits record_credits(const ExportContext& context);
// The date it gives: the input record's, else the day the input was last changed, else today
// where the settings say so.
std::string record_date(const ExportContext& context);

struct Encoded {
    std::string bytes;
    std::string note; // what the format could not carry as it is, for standard error; or empty
};

// The options of import that apply to some formats only, beside the screen's width and display.
struct ImportSettings {
    ImportOptions options;
    bool cp437 = false;
};

using Encoder = Encoded (*)(const Screen& screen, const ExportContext& context);
using Decoder = ImportResult (*)(std::span<const std::uint8_t> file,
                                 const ImportSettings& settings);

// Format options, one bit each: a row names those that apply to it.
using OptionSet = std::uint32_t;
namespace format_option {
inline constexpr OptionSet ice = 1u << 0;
inline constexpr OptionSet utf8 = 1u << 1;
inline constexpr OptionSet no_sauce = 1u << 2;
inline constexpr OptionSet uncompressed = 1u << 3;
inline constexpr OptionSet cp437 = 1u << 4;
inline constexpr OptionSet nine_dots = 1u << 5;
inline constexpr OptionSet blink = 1u << 6;
inline constexpr OptionSet scale = 1u << 7;
inline constexpr OptionSet name = 1u << 8;
inline constexpr OptionSet title = 1u << 9;
inline constexpr OptionSet author = 1u << 10;
inline constexpr OptionSet group = 1u << 11;
inline constexpr OptionSet comment = 1u << 12;
inline constexpr OptionSet credits = title | author | group | comment;
// Options that may be given more than once, each value one more.
inline constexpr OptionSet repeatable = comment;
} // namespace format_option

struct Carries {
    bool colours = false;    // the attribute of every cell
    bool every_code = false; // each character code as itself, none as a look-alike
};

// The PNG's ways with blinking text, as --blink names them.
inline constexpr std::array blink_choices{Choice{"on", int(BlinkFrames::visible)},
                                          Choice{"off", int(BlinkFrames::hidden)},
                                          Choice{"apng", int(BlinkFrames::both)}};

// One row of the format table (CONTRIBUTING.md, "Adding a format").
struct FileFormat {
    std::string_view name; // --format's value
    // In lower case, without the dot, a space between two; the first names the outputs of
    // export --dir.
    std::string_view extensions;
    Carries carries;             // read by the round-trip test alone, which holds each row to it
    Encoder encode = nullptr;    // null: not exported as bytes
    bool picture = false;        // drawn by the image export program instead of an encoder
    bool binary = false;         // bytes a terminal cannot show or would act on, not written to one
    OptionSet terminal_text = 0; // the options that make a binary row's bytes text for one
    Decoder decode = nullptr;    // null: cannot be imported
    OptionSet export_options = 0;
    OptionSet import_options = 0;
    std::string_view description; // its line in the format listing, 38 characters at most

    constexpr bool exports() const { return encode != nullptr || picture; }
    constexpr bool imports() const { return decode != nullptr; }
    constexpr std::string_view first_extension() const {
        return extensions.substr(0, extensions.find(' '));
    }
    // Whether it is one of the extensions.
    constexpr bool has_extension(std::string_view e) const { return has_word(extensions, e); }
};

// An option of the table's: its bit, its row among the command's options, and how it is taken
// (a bad value being a usage error).
template <class Settings> struct FormatOption {
    OptionSet bit;
    OptionRow option;
    void (*apply)(Settings& settings, CommandLine& line);
};

std::span<const FileFormat> file_formats();
std::span<const FormatOption<ExportSettings>> export_format_options();
std::span<const FormatOption<ImportSettings>> import_format_options();

// The format a --format value names: its name or one of its extensions.
const FileFormat* format_named(std::string_view name);
// The format a file name's extension names, in either case.
const FileFormat* format_of_path(std::string_view path);

enum class FormatUse { any, exported, imported };

// The names of the formats of that use, in the table's order: "png, ans, bin or txt".
std::string format_names(FormatUse use);
// One line for each format of that use: name, extensions, what it does, its description.
std::string format_listing(FormatUse use);
// The names of the formats an option applies to: "ans, bin, xb".
std::string option_formats(OptionSet bit, FormatUse use);

// Whether the argument is one of the format options of export (or import); it is then applied
// to `settings`, a bad value being a usage error, and added to `given`.
bool take_format_option(CommandLine& line, ExportSettings& settings, OptionSet& given);
bool take_format_option(CommandLine& line, ImportSettings& settings, OptionSet& given);

// The flag of the first of the `given` export options outside `applying`; empty when none is.
std::string_view export_option_outside(OptionSet given, OptionSet applying);

// Whether the format's bytes, with the `given` options, may go to `output`: not binary ones to
// standard output while it is a terminal, which is a usage error.
bool writable_to(CommandLine& line, const CommandIo& io, const FileFormat& format, OptionSet given,
                 const std::string& output);

// The context of an export of `input` to `output`, whose name without its extension names
// what a source code export defines (none for standard output).
ExportContext export_context(const ExportSettings& settings, const std::string& input,
                             const std::string& output, std::optional<Sauce> input_sauce);

// The screen encoded in the format and written to `output`, what the format could not carry
// said of `noted`; false when the write fails, which is reported.
bool write_encoded(CommandIo& io, const FileFormat& format, const Screen& screen,
                   const ExportContext& context, const std::string& noted,
                   const std::string& output, const InputFiles& inputs);

// The format --format's value or else `path`'s extension names for that use (exported or
// imported); a usage error when there is none, or when one of the `given` options does not
// apply to it.
const FileFormat* chosen_format(CommandLine& line, FormatUse use, const std::string& format_text,
                                const std::string& path, OptionSet given);

} // namespace gbw
