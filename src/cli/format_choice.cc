/*
 * Maps format names and file extensions to FileFormat values and back through one constant table,
 * scanned from the top in both directions.
 */
#include "format_choice.hh"

#include <array>
#include <utility>

namespace gbw {

namespace {

constexpr std::array<std::pair<std::string_view, FileFormat>, 7> names{{
    {"png", FileFormat::png},
    {"ans", FileFormat::ans},
    {"bin", FileFormat::bin},
    {"xb", FileFormat::xb},
    {"txt", FileFormat::txt},
    {"html", FileFormat::html},
    {"htm", FileFormat::html},
}};

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::optional<FileFormat> format_named(std::string_view name) {
    for (const auto& [n, format] : names)
        if (n == name) return format;
    return std::nullopt;
}

std::optional<FileFormat> format_of_path(std::string_view path) {
    const auto dot = path.rfind('.');
    const auto slash = path.rfind('/');
    // In "a.b/c" the last dot comes before the last slash, so it belongs to a directory and the
    // file has no extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return std::nullopt;
    std::string extension(path.substr(dot + 1));
    for (char& c : extension)
        c = lower(c);
    return format_named(extension);
}

// The first matching row wins, so html gives "html" and not "htm". A value without a row gives an
// empty view.
std::string_view format_name(FileFormat format) {
    for (const auto& [n, f] : names)
        if (f == format) return n;
    return {};
}

} // namespace gbw
