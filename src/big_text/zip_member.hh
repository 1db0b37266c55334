// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace gbw {

// Whether the bytes begin as a ZIP archive does.
bool is_zip(std::span<const std::uint8_t> bytes);

// The first member of a ZIP archive, stored or deflated, at most `bound` bytes unpacked; on
// failure says why.
bool first_zip_member(std::span<const std::uint8_t> archive, std::size_t bound,
                      std::vector<std::uint8_t>& member, std::string& reason);

} // namespace gbw
