// SPDX-License-Identifier: MIT
#include "base64.hh"

#include <cstdint>

namespace gbw {

namespace {

// Turns each three bytes into four digits, six bits at a time from the top, and pads a shorter
// last group with '='.
constexpr std::string_view base64_digits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

} // namespace

void append_base64(std::string& out, std::string_view bytes) {
    std::size_t i = 0;
    // Written as i + 3 because size() - 3 would wrap around for fewer than three bytes.
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t n =
            static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
            static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
            static_cast<unsigned char>(bytes[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6)
            out += base64_digits[(n >> shift) & 63];
    }
    const std::size_t left = bytes.size() - i;
    if (left == 0) return;
    // The absent bytes count as zero bits: "M" (4Dh) gives digits 19 and 16, so "TQ==".
    std::uint32_t n = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
    if (left == 2) n |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    out += base64_digits[(n >> 18) & 63];
    out += base64_digits[(n >> 12) & 63];
    out += left == 2 ? base64_digits[(n >> 6) & 63] : '=';
    out += '=';
}

} // namespace gbw
