// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gbw {

enum class ReadOutcome { whole, too_large, failed };

// Reads an open file to its end, again after an interruption; more than `limit` bytes is
// too large, and what was read so far is kept.
ReadOutcome read_all(int descriptor, std::vector<std::uint8_t>& bytes, std::size_t limit);

// The same of the file at `path`, opened for reading only.
ReadOutcome read_file(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t limit);

} // namespace gbw
