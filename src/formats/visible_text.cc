// SPDX-License-Identifier: MIT
#include "visible_text.hh"

#include <cstdint>
#include <span>

#include "cp437.hh"
#include "utf8.hh"

namespace gbw {

namespace {

// Rewrites text so that control codes and invalid bytes come out as printable escapes. For UTF-8,
// for_each_piece cuts the text at character borders and judges each piece; visible_text writes
// refused pieces as \xHH, while quoted_name walks the name twice, first to see whether it needs
// quoting at all and then to build the quoted form. visible_cp437 needs no decoding, since there
// each byte is a character.
constexpr char hex_digits[] = "0123456789abcdef";

bool is_control(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

void append_escape(std::string& out, std::uint8_t byte) {
    out += "\\x";
    out += hex_digits[byte >> 4];
    out += hex_digits[byte & 0x0F];
}

// Each piece of the text, whole characters and stray bytes, and whether it may be shown.
template <typename F> void for_each_piece(std::string_view text, F f) {
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    // next_utf8 moves `at` by at least one byte even on bad input, so the loop ends, and the
    // pieces joined in order give back the text.
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t start = at;
        const std::optional<char32_t> c = next_utf8(bytes, at);
        f(text.substr(start, at - start), c && !is_control(*c));
    }
}

// The shell's name for a byte inside $'...', as ls writes it.
void append_shell_escape(std::string& out, std::uint8_t byte) {
    // A byte's position in the first string is the position of its letter in the second.
    static constexpr std::string_view named = "\a\b\t\n\v\f\r";
    static constexpr std::string_view letters = "abtnvfr";
    if (const auto n = named.find(static_cast<char>(byte)); n != std::string_view::npos) {
        out += '\\';
        out += letters[n];
        return;
    }
    // Three octal digits, highest first: 9Bh gives 2, 3 and 3, written \233.
    out += '\\';
    out += static_cast<char>('0' + (byte >> 6));
    out += static_cast<char>('0' + ((byte >> 3) & 7));
    out += static_cast<char>('0' + (byte & 7));
}

} // namespace

std::string visible_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for_each_piece(text, [&](std::string_view piece, bool shown) {
        if (shown) {
            out += piece;
        } else {
            // A valid C1 character is refused as a whole: U+009B, the bytes C2 9B, gives \xc2\x9b.
            for (const char byte : piece)
                append_escape(out, static_cast<std::uint8_t>(byte));
        }
    });
    return out;
}

std::string visible_cp437(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto code = static_cast<std::uint8_t>(c);
        if (code < 0x20 || code == 0x7F)
            append_escape(out, code);
        else
            append_utf8(out, cp437_glyph(code));
    }
    return out;
}

std::string quoted_name(std::string_view name) {
    bool plain = true;
    for_each_piece(name, [&](std::string_view, bool shown) { plain = plain && shown; });
    if (plain) return std::string(name);
    // Shown parts in '...', a quote as '\'', and each run of the rest in $'...'.
    std::string out = "'";
    bool escaping = false;
    for_each_piece(name, [&](std::string_view piece, bool shown) {
        if (shown) {
            // The first quote ends $'...' and the second opens '...' again; the quote after the
            // loop closes whichever form is open.
            if (escaping) out += "''";
            escaping = false;
            out += piece == "'" ? std::string_view("'\\''") : piece;
            return;
        }
        if (!escaping) out += "'$'";
        escaping = true;
        for (const char byte : piece)
            append_shell_escape(out, static_cast<std::uint8_t>(byte));
    });
    out += "'";
    return out;
}

} // namespace gbw
