// SPDX-License-Identifier: MIT
#include "opened_file.hh"

#include <algorithm>
#include <array>

#include "cli/command_files.hh"
#include "cli/format_table.hh"
#include "files/file_naming.hh"
#include "files/save_load.hh"
#include "formats/screen_file_format.hh"
#include "system/disk_files.hh"
#include "system/file_status.hh"

namespace gbw {

namespace {

// Compares the character codes directly, so the locale plays no part and a negative char is simply
// no digit.
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// A name the editor's files take for `path` itself, or empty when there is none.
std::string file_store_name(const std::string& path) {
    // A name is usable only when host_path leaves it unchanged; otherwise a save would reach
    // another file. The absolute form gets a second try under the same test.
    if (host_path(path) == path) return path;
    const std::string absolute = absolute_path(path);
    return !absolute.empty() && host_path(absolute) == absolute ? absolute : std::string();
}

// Fills only the image. The naming and file_name stay empty as open_file cleared them, so a later
// save does not aim at the imported file.
bool import_art(const FileFormat& format, std::span<const std::uint8_t> bytes, OpenedFile& file,
                std::string& reason) {
    // The editor starts at 80 columns, whatever width the art was drawn at.
    const ImportSettings settings{ImportOptions{80, DisplayKind::colour}};
    const ImportResult result = format.decode(bytes, settings);
    if (!result.ok) {
        reason = result.reason;
        return false;
    }
    std::array<std::uint8_t, screen_image_length> page{};
    page_image_of(result.screen, page);
    file.image.assign(page.begin(), page.end());
    return true;
}

} // namespace

// Splits the name from its end and accepts the parts only if they build the same name again. For
// "screens/TITLE3.SCR" the dot is at 14, the digits start at 13, and the prefix is the 13
// characters before them.
std::optional<FileNaming> file_naming_of(std::string_view path) {
    if (host_path(path) != path || path.find(' ') != std::string_view::npos) return std::nullopt;
    const auto dot = path.rfind('.');
    const auto slash = path.rfind('/');
    // A dot before the last slash belongs to a folder: in "a.b/TITLE3" the dot is at 1 and the
    // slash at 3, so the file has no suffix.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return std::nullopt;
    const std::string_view suffix = path.substr(dot + 1);
    std::size_t digits = dot;
    // Walks back over the digits before the dot. When there are none, digits stays equal to dot
    // and the test below refuses the name.
    while (digits > 0 && is_digit(path[digits - 1]))
        --digits;
    const std::string_view prefix = path.substr(0, digits);
    if (suffix.empty() || suffix.size() > file_suffix_length || prefix.empty() ||
        prefix.size() > file_prefix_length || digits == dot)
        return std::nullopt;
    const std::string number = " " + std::string(path.substr(digits, dot - digits));
    // Without this comparison, a number that screen_file_name writes differently would make the
    // editor save under a name other than the one opened.
    if (screen_file_name(prefix, number, suffix) != path) return std::nullopt;
    return FileNaming{std::string(prefix), std::string(suffix)};
}

bool open_file(const std::string& path, OpenedFile& file, std::string& reason) {
    std::vector<std::uint8_t> bytes;
    if (!read_file_bytes(path, bytes, reason)) return false;
    // Cleared only after the read succeeded, so a failed read leaves the caller's value alone,
    // while every later path starts without old naming or image.
    file = {};
    // The format found for the path decides first; a path with none is decoded as a screen file.
    if (const FileFormat* format = format_of_path(path)) {
        if (!format->imports()) {
            reason = "a " + std::string(format->name) +
                     " file cannot be opened; the editor opens screen files and imports " +
                     format_names(FormatUse::imported) + " files";
            return false;
        }
        return import_art(*format, bytes, file, reason);
    }
    ScreenFileContent content;
    if (!decode_screen_file(bytes, content, reason)) return false;
    // Decoding can succeed on a file cut short, so completeness is a test of its own; a partial
    // image is refused here rather than shown.
    if (!content.complete) {
        reason = "the file ends inside its image, after " + std::to_string(content.image.size()) +
                 " of its " + std::to_string(content.expected_length()) + " bytes";
        return false;
    }
    file.image.assign(content.image.begin(), content.image.end());
    file.file_name = file_store_name(path);
    if (const auto naming = file_naming_of(path)) {
        file.prefix = naming->prefix;
        file.suffix = naming->suffix;
        // Pads a short suffix with spaces to the full field length. It cannot cut anything,
        // because file_naming_of refuses longer suffixes.
        file.suffix.resize(file_suffix_length, ' ');
    }
    return true;
}

void take_file_naming(Editor& ed, const OpenedFile& file) {
    // An empty prefix means no naming was found, since file_naming_of never returns one; the
    // editor then keeps its own prefix and suffix.
    if (file.prefix.empty()) return;
    ed.file_prefix = file.prefix;
    ed.file_suffix = file.suffix;
}

void show_opened_file(Editor& ed, const OpenedFile& file) {
    for (std::size_t i = 0; i < file.image.size(); ++i)
        ed.machine.write_page(static_cast<int>(i), file.image[i]);
    // For an imported file this stores an empty name, replacing any name left from before.
    ed.last_file_name = file.file_name;
}

} // namespace gbw
