// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/editor.hh"

namespace gbw {

// A file named on the command line, read and checked before the editor takes the terminal,
// and shown as the design once start-up is done.
struct OpenedFile {
    // What a load stores into the page image from byte 0: a screen file's image bytes, or the
    // page of an imported file.
    std::vector<std::uint8_t> image;
    // Set when the name is a prefix, a screen number, a dot and a suffix.
    std::string prefix, suffix;
    // What a save without a number writes to: the file itself; empty for an imported file, which
    // a save would turn into a screen file.
    std::string file_name;
};

// Reads `path`: a screen file, or a file of a format that imports, imported at 80 columns as
// `import` reads it. On failure says why.
bool open_file(const std::string& path, OpenedFile& file, std::string& reason);

// The prefix and the suffix that make `path` again with its number: "screens/TITLE" and "SCR"
// for "screens/TITLE3.SCR". None when the editor would build another name from them.
struct FileNaming {
    std::string prefix, suffix;
};
std::optional<FileNaming> file_naming_of(std::string_view path);

// Before the file naming dialogue: its prefix and suffix, so that the dialogue shows them.
void take_file_naming(Editor& ed, const OpenedFile& file);
// After it: the file onto the active display, as a load puts it there.
void show_opened_file(Editor& ed, const OpenedFile& file);

} // namespace gbw
