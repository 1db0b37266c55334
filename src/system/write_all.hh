// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>

namespace gbw {

// Writes all the bytes to an open file, again after an interruption; false with errno set when
// it cannot (ENOSPC when the file takes no more). Async-signal-safe.
bool write_all(int descriptor, std::span<const std::uint8_t> bytes);

} // namespace gbw
