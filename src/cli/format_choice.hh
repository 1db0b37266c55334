#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gbw {

enum class FileFormat { png, ans, bin, xb, txt, html };

// The format a --format value names.
std::optional<FileFormat> format_named(std::string_view name);
// The format a file name's extension names, in either case.
std::optional<FileFormat> format_of_path(std::string_view path);
std::string_view format_name(FileFormat format);

} // namespace gbw
