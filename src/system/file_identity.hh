// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace gbw {

// A file as its device and file number, so that every path naming it, through links, gives the
// same.
using FileIdentity = std::pair<std::uint64_t, std::uint64_t>;

// None when the path names nothing.
std::optional<FileIdentity> file_identity(const std::string& path);

} // namespace gbw
