// SPDX-License-Identifier: MIT
#include "font_shelf.hh"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "file_status.hh"
#include "formats/ascii_text.hh"
#include "read_all.hh"

namespace gbw {

namespace {

// Builds an ordered list of font folders, lists the font files in them and reads a chosen one into
// memory. The user's own folder comes first, then the shared ones, then FIGlet's, and
// font_files_in keeps that order within each kind of font. A file counts as a font by its name's
// extension; reading checks its type and size but does not look into its content.
// FolderFontShelf::read goes through read_font_file and passes the bytes on when the whole file
// was read.
constexpr const char* fonts_below_data = "glyphboardwright/fonts";

// Whether the name ends with the extension (".tdf"), in any case, after something.
bool has_extension(std::string_view name, std::string_view extension) {
    // The size test comes first, as it keeps the subtraction below inside the name; being strict,
    // it refuses a file called just ".tdf". Only the name is lowered, so the extension must be
    // given in lower case.
    return name.size() > extension.size() &&
           std::equal(extension.begin(), extension.end(), name.end() - extension.size(),
                      [](char e, char c) { return e == ascii_lower(c); });
}

// The names of the folder's font files, by their extension, in name order.
std::vector<std::string> font_names_in(const std::string& folder) {
    return regular_files_in(
        folder, [](std::string_view name) { return is_tdf_name(name) || is_figlet_name(name); });
}

} // namespace

bool is_tdf_name(std::string_view name) {
    return has_extension(name, ".tdf");
}

bool is_figlet_name(std::string_view name) {
    return has_extension(name, ".flf") || has_extension(name, ".tlf");
}

std::vector<std::string> font_folders(const char* xdg_data_home, const char* home,
                                      const char* figlet_fontdir) {
    // HOME also serves when XDG_DATA_HOME is set but empty or relative. With neither usable, the
    // list starts at the shared folders.
    std::vector<std::string> folders;
    // A relative XDG_DATA_HOME is to be ignored.
    if (xdg_data_home && xdg_data_home[0] == '/')
        folders.push_back(std::string(xdg_data_home) + "/" + fonts_below_data);
    else if (home && home[0] != '\0')
        folders.push_back(std::string(home) + "/.local/share/" + fonts_below_data);
    for (std::string& folder : shared_font_folders())
        folders.push_back(std::move(folder));
    // FIGLET_FONTDIR takes the place of the default folder instead of adding to it; set but empty,
    // it counts as unset.
    folders.push_back(figlet_fontdir && figlet_fontdir[0] != '\0' ? figlet_fontdir
                                                                  : figlet_font_folder);
    return folders;
}

std::vector<std::string> shared_font_folders() {
    std::vector<std::string> folders;
    // The data folder this program was installed for comes after the usual two.
    for (const char* data : {"/usr/local/share", "/usr/share", GBW_DATA_DIR})
        if (const std::string folder = std::string(data) + "/" + fonts_below_data;
            std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    return folders;
}

std::vector<std::string> font_folders_from_environment() {
    // getenv gives null for an unset variable, which font_folders tests for in each of the three.
    return font_folders(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"),
                        std::getenv("FIGLET_FONTDIR"));
}

std::vector<std::string> font_files_in(const std::vector<std::string>& folders) {
    // A folder named twice is listed once, where it first comes.
    std::vector<std::vector<std::string>> names(folders.size());
    // The search covers the folders before f, and ending at f means none of them is the same. A
    // repeated folder keeps its empty list, so names and folders share their indexes.
    for (std::size_t f = 0; f < folders.size(); ++f)
        if (std::find(folders.begin(), folders.begin() + static_cast<std::ptrdiff_t>(f),
                      folders[f]) == folders.begin() + static_cast<std::ptrdiff_t>(f))
            names[f] = font_names_in(folders[f]);
    // Each name was kept for one of the two kinds and cannot end in both, so this is exactly the
    // number of paths made below.
    std::size_t count = 0;
    for (const std::vector<std::string>& in_folder : names)
        count += in_folder.size();
    std::vector<std::string> paths;
    paths.reserve(count);
    // The kind is the outer loop: with a.flf and b.tdf in the first folder and c.tdf in the
    // second, the order is b.tdf, c.tdf, a.flf.
    for (const auto kind : {is_tdf_name, is_figlet_name})
        for (std::size_t f = 0; f < folders.size(); ++f)
            for (const std::string& name : names[f])
                if (kind(name)) {
                    std::string& path = paths.emplace_back();
                    path.reserve(folders[f].size() + 1 + name.size());
                    path.append(folders[f]).append(1, '/').append(name);
                }
    return paths;
}

bool read_font_file(const std::string& path, FontFile& file, std::string& reason) {
    // Not waiting on a FIFO or a device that a font's name may have come to stand for.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        reason = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    struct stat st {};
    bool read_whole = false;
    if (::fstat(fd, &st) != 0) {
        reason = std::string("cannot be read: ") + std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        reason = S_ISDIR(st.st_mode) ? "is a directory" : "is not a regular file";
    } else if (static_cast<std::uintmax_t>(st.st_size) > largest_font_file) {
        reason = "too large to be a font (over 16 MiB)";
    } else {
        file.path = path;
        // The limit is passed on although st_size was within it, as the file may grow while it is
        // being read.
        switch (read_all(fd, file.bytes, largest_font_file)) {
        case ReadOutcome::whole:
            read_whole = true;
            break;
        case ReadOutcome::too_large:
            reason = "too large to be a font (over 16 MiB)";
            break;
        case ReadOutcome::failed:
            // errno is put into words before the close below, which could change it.
            reason = std::string("cannot be read: ") + std::strerror(errno);
            break;
        }
        // Drops the part that was read. A failure found before the read leaves file as the caller
        // gave it.
        if (!read_whole) file.bytes = {};
    }
    ::close(fd);
    return read_whole;
}

bool FolderFontShelf::read(const std::string& path, std::vector<std::uint8_t>& bytes,
                           std::string& reason) {
    // Read into a local, so that the caller's bytes stay as they were on failure.
    FontFile file;
    if (!read_font_file(path, file, reason)) return false;
    bytes = std::move(file.bytes);
    return true;
}

} // namespace gbw
