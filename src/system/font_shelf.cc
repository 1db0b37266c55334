// SPDX-License-Identifier: MIT
#include "font_shelf.hh"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "formats/ascii_text.hh"

namespace gbw {

namespace {

constexpr const char* fonts_below_data = "glyphboardwright/fonts";

std::string extension_of(const std::string& name) {
    if (name.size() < 5) return {};
    return ascii_lowered(name.substr(name.size() - 4));
}

bool is_tdf_name(const std::string& name) {
    return extension_of(name) == ".tdf";
}

bool is_figlet_name(const std::string& name) {
    const std::string extension = extension_of(name);
    return extension == ".flf" || extension == ".tlf";
}

// The names of the folder's regular files (a link counting as what it leads to) that are
// font files by their extension, in name order.
std::vector<std::string> font_names_in(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return names;
    const int fd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!is_tdf_name(name) && !is_figlet_name(name)) continue;
        struct stat st {};
        if (entry->d_type == DT_REG ||
            ((entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) &&
             ::fstatat(fd, entry->d_name, &st, 0) == 0 && S_ISREG(st.st_mode)))
            names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

std::vector<std::string> font_folders(const char* xdg_data_home, const char* home,
                                      const char* figlet_fontdir) {
    std::vector<std::string> folders;
    // A relative XDG_DATA_HOME is to be ignored.
    if (xdg_data_home && xdg_data_home[0] == '/')
        folders.push_back(std::string(xdg_data_home) + "/" + fonts_below_data);
    else if (home && home[0] != '\0')
        folders.push_back(std::string(home) + "/.local/share/" + fonts_below_data);
    for (std::string& folder : shared_font_folders())
        folders.push_back(std::move(folder));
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
    return font_folders(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"),
                        std::getenv("FIGLET_FONTDIR"));
}

std::vector<std::string> font_files_in(const std::vector<std::string>& folders) {
    std::vector<std::vector<std::string>> names;
    for (const std::string& folder : folders)
        names.push_back(font_names_in(folder));
    std::vector<std::string> paths;
    std::set<std::string> listed;
    for (const auto kind : {is_tdf_name, is_figlet_name})
        for (std::size_t f = 0; f < folders.size(); ++f)
            for (const std::string& name : names[f])
                if (std::string path = folders[f] + "/" + name;
                    kind(name) && listed.insert(path).second)
                    paths.push_back(std::move(path));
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
        file.bytes.clear();
        std::uint8_t buffer[65536];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                reason = std::string("cannot be read: ") + std::strerror(errno);
                break;
            }
            if (got == 0) {
                read_whole = true;
                break;
            }
            file.bytes.insert(file.bytes.end(), buffer, buffer + got);
            if (file.bytes.size() > largest_font_file) {
                reason = "too large to be a font (over 16 MiB)";
                break;
            }
        }
        if (!read_whole) file.bytes = {};
    }
    ::close(fd);
    return read_whole;
}

bool FolderFontShelf::read(const std::string& path, std::vector<std::uint8_t>& bytes,
                           std::string& reason) {
    FontFile file;
    if (!read_font_file(path, file, reason)) return false;
    bytes = std::move(file.bytes);
    return true;
}

} // namespace gbw
