// SPDX-License-Identifier: MIT
#include "fonts_command.hh"

#include <algorithm>
#include <string>
#include <vector>

#include "big_text/shelf_fonts.hh"
#include "command_files.hh"
#include "formats/visible_text.hh"

namespace gbw {

namespace {

std::string folders_help() {
    std::string help = "The font folders, each one's .tdf files (in any case) in name order:\n"
                       "  $XDG_DATA_HOME/glyphboardwright/fonts\n"
                       "    (default ~/.local/share/glyphboardwright/fonts)\n";
    for (const std::string& folder : shared_font_folders())
        help += "  " + folder + "\n";
    return help;
}

// The characters a font has, runs of three or more as "A-Z": "! 0-9 A-Z".
std::string characters_of(const TdfFont& font) {
    std::string out;
    int c = first_font_character;
    while (c <= last_font_character) {
        if (!font.own_glyph(static_cast<std::uint8_t>(c))) {
            ++c;
            continue;
        }
        int last = c;
        while (last < last_font_character && font.own_glyph(static_cast<std::uint8_t>(last + 1)))
            ++last;
        if (!out.empty()) out += ' ';
        if (last - c >= 2) {
            out += static_cast<char>(c);
            out += '-';
            out += static_cast<char>(last);
        } else {
            for (int k = c; k <= last; ++k)
                out += std::string(k > c ? " " : "") + static_cast<char>(k);
        }
        c = last + 1;
    }
    return out.empty() ? "none" : out;
}

// The terminal columns a shown text takes: one a character.
std::size_t columns_of(std::string_view text) {
    return std::size_t(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string padded(std::string text, std::size_t width) {
    if (const std::size_t columns = columns_of(text); columns < width)
        text.append(width - columns, ' ');
    return text;
}

} // namespace

int fonts_command(std::span<const std::string_view> args, CommandIo& io) {
    CommandLine line(fonts_subcommand, args, io);
    std::vector<std::string> paths;
    while (line.next()) {
        if (line.is_operand())
            paths.emplace_back(line.operand());
        else
            line.unknown();
    }
    if (line.helped()) return 0;
    if (line.failed()) return exit_usage;

    const bool folders = paths.empty();
    const std::vector<std::string> searched = font_folders_from_environment();
    if (folders) paths = font_files_in(searched);
    int status = 0;
    std::vector<FontFile> files;
    for (const std::string& path : paths) {
        FontFile file{path, {}};
        std::string reason;
        if (read_input(io, path, file.bytes, reason)) {
            files.push_back(std::move(file));
        } else {
            report_file(io, path, reason);
            status = exit_failure;
        }
    }
    const ShelfFonts shelf = shelf_fonts(files);
    for (const FontProblem& problem : shelf.problems) {
        report_file(io, problem.path, problem.reason);
        status = exit_failure;
    }
    if (folders && files.empty()) {
        std::string where;
        for (const std::string& folder : searched)
            where += (where.empty() ? "" : ", ") + folder;
        io.err << "glyphboardwright fonts: no .tdf files in " << visible_text(where) << "\n";
    }

    // Font folders number their fonts across the files, given files each file's own.
    const auto number_of = [&](std::size_t i) {
        return std::to_string(folders ? i + 1 : std::size_t(shelf.fonts[i].number_in_file));
    };
    // Names and paths come from the files and folders: shown without their control codes.
    std::vector<std::string> shown_paths, shown_names;
    std::size_t number_width = 0, path_width = 0, name_width = 0;
    for (std::size_t i = 0; i < shelf.fonts.size(); ++i) {
        shown_paths.push_back(input_name(shelf.fonts[i].path));
        shown_names.push_back(visible_cp437(shelf.fonts[i].font.name));
        number_width = std::max(number_width, number_of(i).size());
        path_width = std::max(path_width, columns_of(shown_paths[i]));
        name_width = std::max(name_width, columns_of(shown_names[i]));
    }
    for (std::size_t i = 0; i < shelf.fonts.size(); ++i) {
        const ShelfFont& f = shelf.fonts[i];
        const std::string number = number_of(i);
        io.out << std::string(number_width - number.size(), ' ') << number << "  "
               << padded(shown_paths[i], path_width) << "  " << padded(shown_names[i], name_width)
               << "  " << padded(std::string(font_type_name(f.font.type)), 7) << "  "
               << padded(count_of(f.font.height(), "row", "rows"), 7) << "  "
               << characters_of(f.font) << "\n";
    }
    return status;
}

const Subcommand fonts_subcommand{
    .name = "fonts",
    .synopsis = "[FILE...]",
    .summary = "list the TheDraw fonts and their numbers",
    .description = "Lists the TheDraw fonts (.tdf) of the font folders, numbered as the editor's "
                   "Alt-G and the text command take them, or the fonts of each FILE, numbered "
                   "within it (text takes them as FILE:N): number, file, name, type, height in "
                   "rows, and the characters the font has.",
    .details = folders_help,
    .operands = Operands::font_files,
    .run = fonts_command,
};

} // namespace gbw
