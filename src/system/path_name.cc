// SPDX-License-Identifier: MIT
#include "path_name.hh"

namespace gbw {

// Splits and joins paths purely as text, without asking the file system, so nothing need exist.
// The views returned point into the caller's path and last no longer than it.
std::string folder_of(std::string_view path) {
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos) return ".";
    if (slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

std::string_view file_name_of(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view stem_of(std::string_view path) {
    const std::string_view name = file_name_of(path);
    // Cutting at its last dot would turn ".." into ".".
    if (name == "..") return name;
    const auto dot = name.rfind('.');
    // "a.tar.gz" gives "a.tar".
    return dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string joined(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty() && path.back() != '/') path += '/';
    return path += name;
}

} // namespace gbw
