// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace gbw {

// The parts of a file's path, as the host's paths are written: names between slashes.

// The folder holding the file: "." for a bare name, "/" for one at the root.
std::string folder_of(std::string_view path);
// The last name of the path: empty when it ends with a slash.
std::string_view file_name_of(std::string_view path);
// That name without its last extension; a name starting with its only dot has none.
std::string_view stem_of(std::string_view path);
// The name inside the folder; an empty folder leaves the name alone.
std::string joined(std::string_view folder, std::string_view name);

} // namespace gbw
