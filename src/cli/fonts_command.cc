// SPDX-License-Identifier: MIT
#include "fonts_command.hh"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "big_text/shelf_fonts.hh"
#include "command_files.hh"
#include "formats/visible_text.hh"
#include "system/path_name.hh"

namespace gbw {

namespace {

// Lists the fonts of the given files, or of the font folders when no file is given, in aligned
// columns or as tab-separated lines. fonts_command reads one file after another, has entry_of
// describe its fonts, adds the number and group that depend on how the file was found, and hands
// the collected entries to one of two printers. Printing waits for the whole list because the
// column widths come from it. A file that fails is reported and changes the exit status, but the
// rest are still listed.
std::string folders_help() {
    std::string help = "The font folders, each one's .tdf files (in any case) in name order,\n"
                       "then the same for .flf and .tlf files:\n"
                       "  $XDG_DATA_HOME/glyphboardwright/fonts\n"
                       "    (default ~/.local/share/glyphboardwright/fonts)\n";
    for (const std::string& folder : shared_font_folders())
        help += "  " + folder + "\n";
    return help + "  $FIGLET_FONTDIR (default " + figlet_font_folder + ")\n";
}

constexpr std::array options{
    OptionRow{.name = "--tsv",
              .kind = ValueKind::none,
              .help = "one tab-separated line a font for scripts, after a header line: number, "
                      "path, name, type, height, characters"},
};

// No listing line is wider than a terminal's 80 columns; longer file names are cut.
constexpr std::size_t widest_file = 14;
// With both names at their widest, 7 columns each for type and height, and two blanks in front and
// after each column, a line takes 52 columns plus the number's digits before its characters. A
// three-digit number leaves 25 of the 80.
constexpr std::size_t widest_name = 12;
// Three bytes in UTF-8 but one column on screen, so cut sets aside one column for it.
constexpr std::string_view cut_mark = "…";

// A font as listed; its glyphs are let go once it is described.
struct Entry {
    std::string group; // the folder, or the file given
    // Counts through the whole folder listing, or within one file when files were given.
    std::string number;
    std::string path;
    std::string file; // relative to the group, then ":N" for a font after the first
    std::string name;
    std::string type;
    int height = 0;
    // Either the characters held or, instead of them, the one that code page 437 lacks.
    std::string characters;
};

// The terminal columns a shown text takes: one a character.
std::size_t columns_of(std::string_view text) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so only first bytes are counted: the
    // cut mark, E2 80 A6, counts as 1.
    return std::size_t(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Fills by columns and not by bytes, so names with multi-byte characters still line up. Text that
// is already wide enough comes back unchanged.
std::string padded(std::string text, std::size_t width) {
    if (const std::size_t columns = columns_of(text); columns < width)
        text.append(width - columns, ' ');
    return text;
}

// At most `width` columns of the text, its end cut off for a mark.
std::string cut(const std::string& text, std::size_t width) {
    if (columns_of(text) <= width) return text;
    std::string out;
    std::size_t columns = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        // Stops at the first byte of character number `width`, which leaves width - 1 whole
        // characters and a column for the mark: a 13-character name cut to 12 keeps 11.
        // Continuation bytes do not move the count, so no character is split. The width must be at
        // least 1.
        if (starts && ++columns == width) break;
        out += text[i];
    }
    return out + std::string(cut_mark);
}

// Fills in what the font itself tells; group, number and file stay empty for fonts_command to set.
Entry entry_of(const ShelfFont& font) {
    Entry e;
    e.path = font.path;
    // A TheDraw font's name is code page 437; a FIGlet font's is its file's.
    e.name = std::holds_alternative<TdfFont>(font.font) ? visible_cp437(font.name)
                                                        : visible_text(font.name);
    e.type = std::string(big_font_type(font.font));
    e.height = big_font_height(font.font);
    const std::string outside = character_outside_cp437(font.font);
    e.characters = outside.empty() ? characters_held(font.font) : "not in CP437: " + outside;
    return e;
}

void print_listing(CommandIo& io, const std::vector<Entry>& entries) {
    std::size_t number_width = 0, file_width = 0, name_width = 0;
    for (const Entry& e : entries) {
        number_width = std::max(number_width, e.number.size());
        file_width = std::max(file_width, columns_of(e.file));
        // Measured after cutting, so one long name widens the column to 12 at most.
        name_width = std::max(name_width, columns_of(cut(e.name, widest_name)));
    }
    // Null until the first entry, which therefore gets a heading. Later headings come only where
    // the group changes, so a folder that returns after another one is headed again, and a file
    // given twice in a row is headed once.
    const std::string* group = nullptr;
    for (const Entry& e : entries) {
        if (!group || *group != e.group) {
            io.out << input_name(e.group) << "\n";
            group = &e.group;
        }
        io.out << "  " << std::string(number_width - e.number.size(), ' ') << e.number << "  ";
        // Entries of files given by name have no file text, as the heading names the file; the
        // column is then dropped along with its blanks.
        if (file_width > 0) io.out << padded(e.file, file_width) << "  ";
        io.out << padded(cut(e.name, widest_name), name_width) << "  " << padded(e.type, 7) << "  "
               << padded(count_of(e.height, "row", "rows"), 7) << "  " << e.characters << "\n";
    }
}

// Nothing is cut or padded here, and the header line is printed even when there are no fonts.
void print_tsv(CommandIo& io, const std::vector<Entry>& entries) {
    io.out << "number\tpath\tname\ttype\theight\tcharacters\n";
    for (const Entry& e : entries)
        io.out << e.number << "\t" << input_name(e.path) << "\t" << e.name << "\t" << e.type << "\t"
               << e.height << "\t" << e.characters << "\n";
}

} // namespace

int fonts_command(std::span<const std::string_view> args, CommandIo& io) {
    CommandLine line(fonts_subcommand, args, io);
    std::vector<std::string> paths;
    bool tsv = false;
    while (line.next()) {
        if (line.is("--tsv"))
            tsv = true;
        else if (line.is_operand())
            paths.emplace_back(line.operand());
        else
            line.unknown();
    }
    if (line.helped()) return 0;
    if (line.failed()) return exit_usage;

    // Must be settled before the folders' files go into paths, as an empty list no longer tells
    // the two cases apart afterwards.
    const bool folders = paths.empty();
    const std::vector<std::string> searched = font_folders_from_environment();
    if (folders) paths = font_files_in(searched);
    int status = 0;
    std::vector<Entry> entries;
    for (const std::string& path : paths) {
        FontFile file{path, {}};
        std::string reason;
        const bool read = folders ? read_font_file(path, file, reason)
                                  : read_input(io, path, file.bytes, reason, "font");
        if (!read) {
            report_file(io, path, reason);
            status = exit_failure;
            continue;
        }
        std::string problem;
        for (const ShelfFont& font : fonts_of_file(file, problem, FontUse::described)) {
            Entry e = entry_of(font);
            e.group = folders ? folder_of(path) : path;
            if (folders) {
                // The suffix's length is taken from the file name's share of the column, so the
                // number is never cut: \":12\" leaves 11 columns for the name.
                const std::string in_file = font.number_in_file > 1
                                                ? ":" + std::to_string(font.number_in_file)
                                                : std::string();
                e.file =
                    cut(visible_text(file_name_of(path)), widest_file - in_file.size()) + in_file;
            }
            // In the folder listing the count of entries so far gives the number, so it runs on
            // from file to file and an unreadable file uses none up. It has to be taken before the
            // entry is added.
            e.number =
                std::to_string(folders ? entries.size() + 1 : std::size_t(font.number_in_file));
            entries.push_back(std::move(e));
        }
        // Tested after the loop, so fonts that were found before the problem stay in the list.
        if (!problem.empty()) {
            report_file(io, path, problem);
            status = exit_failure;
        }
    }
    // Having no font files at all is only mentioned on the error stream; the status stays 0.
    if (folders && paths.empty()) {
        std::string where;
        for (const std::string& folder : searched)
            where += (where.empty() ? "" : ", ") + folder;
        io.err << "glyphboardwright fonts: no font files in " << visible_text(where) << "\n";
    }
    if (tsv)
        print_tsv(io, entries);
    else
        print_listing(io, entries);
    return status;
}

const Subcommand fonts_subcommand{
    .name = "fonts",
    .synopsis = "[--tsv] [FILE...]",
    .summary = "list the fonts of big text and their numbers",
    .description = "Lists the fonts of the font folders, numbered as the editor's Alt-G and the "
                   "text command take them, under each folder: TheDraw fonts (.tdf) first, then "
                   "FIGlet (.flf) and TOIlet (.tlf) fonts. Or the fonts of each FILE, numbered "
                   "within it (text takes them as FILE:N).\nEach line: number, file, name, type, "
                   "height in rows, and which of the characters ! to ~ the font has; a font "
                   "that draws with a character code page 437 lacks names it instead.",
    .options = options,
    .details = folders_help,
    .operands = Operands::font_files,
    .run = fonts_command,
};

} // namespace gbw
