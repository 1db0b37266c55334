// SPDX-License-Identifier: MIT
#include "font_shelf.hh"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "formats/ascii_text.hh"

namespace gbw {

namespace fs = std::filesystem;

namespace {

constexpr const char* fonts_below_data = "glyphboardwright/fonts";

bool is_font_name(const std::string& name) {
    if (name.size() < 5) return false;
    return ascii_lowered(name.substr(name.size() - 4)) == ".tdf";
}

} // namespace

std::vector<std::string> font_folders(const char* xdg_data_home, const char* home) {
    std::vector<std::string> folders;
    // A relative XDG_DATA_HOME is to be ignored.
    if (xdg_data_home && xdg_data_home[0] == '/')
        folders.push_back(std::string(xdg_data_home) + "/" + fonts_below_data);
    else if (home && home[0] != '\0')
        folders.push_back(std::string(home) + "/.local/share/" + fonts_below_data);
    for (std::string& folder : shared_font_folders())
        folders.push_back(std::move(folder));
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
    return font_folders(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::vector<std::string> font_files_in(const std::vector<std::string>& folders) {
    std::vector<std::string> paths;
    for (const std::string& folder : folders) {
        std::vector<std::string> names;
        std::error_code error;
        for (auto it = fs::directory_iterator(folder, error);
             !error && it != fs::directory_iterator(); it.increment(error)) {
            const std::string name = it->path().filename().string();
            std::error_code kind_error;
            if (is_font_name(name) && it->is_regular_file(kind_error)) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        for (const std::string& name : names)
            paths.push_back(folder + "/" + name);
    }
    return paths;
}

bool read_font_file(const std::string& path, FontFile& file, std::string& reason) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reason = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    file.path = path;
    file.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        reason = "cannot be read";
        return false;
    }
    return true;
}

bool FolderFontShelf::read(const std::string& path, std::vector<std::uint8_t>& bytes) {
    FontFile file;
    std::string reason;
    if (!read_font_file(path, file, reason)) return false;
    bytes = std::move(file.bytes);
    return true;
}

} // namespace gbw
