// SPDX-License-Identifier: MIT
#include "utf8.hh"

#include <cstdint>

namespace gbw {

// Writes and reads single UTF-8 characters and judges whether bytes are UTF-8 text. The writer
// picks the length from the value, so U+00E9 becomes C3 A9, and does not check for surrogates or
// values above 10FFFFh. The reader is strict, and looks_like_utf8 rests on it.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::optional<char32_t> next_utf8(std::span<const std::uint8_t> bytes, std::size_t& at) {
    // `at` must be inside the bytes. It passes the lead even on failure, so a caller's loop always
    // moves on.
    const std::uint8_t lead = bytes[at++];
    if (lead < 0x80) return lead;
    int more = 0;
    char32_t c = 0;
    // The smallest value that needs this length; C0 AF decodes to 2Fh, below 80h, and is refused
    // as overlong.
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        more = 1, c = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        more = 2, c = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        more = 3, c = lead & 0x07, least = 0x10000;
    } else {
        return std::nullopt;
    }
    // A separate index, so that after a broken sequence the bytes behind the lead are read again.
    std::size_t i = at;
    for (int k = 0; k < more; ++k, ++i) {
        if (i >= bytes.size() || (bytes[i] & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (bytes[i] & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    at = i;
    return c;
}

// Pure ASCII and empty input give false, as they show no sign of UTF-8.
bool looks_like_utf8(std::span<const std::uint8_t> bytes) {
    bool beyond_ascii = false;
    for (std::size_t at = 0; at < bytes.size();) {
        // Looked at before next_utf8 moves `at`.
        beyond_ascii = beyond_ascii || bytes[at] >= 0x80;
        if (!next_utf8(bytes, at)) return false;
    }
    return beyond_ascii;
}

} // namespace gbw
