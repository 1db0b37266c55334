// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace gbw {

// Appends the UTF-8 encoding of a code point.
void append_utf8(std::string& out, char32_t c);

// The code point that starts at `at`, which moves past it; empty for a byte that does not
// start a valid, shortest encoding (then `at` moves past that one byte).
std::optional<char32_t> next_utf8(std::span<const std::uint8_t> bytes, std::size_t& at);

// Whether the bytes are valid UTF-8 and hold at least one character beyond ASCII.
bool looks_like_utf8(std::span<const std::uint8_t> bytes);

} // namespace gbw
