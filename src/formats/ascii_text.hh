// SPDX-License-Identifier: MIT
#pragma once

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

namespace gbw {

// A whole decimal number, the text and nothing else; false for anything else or too large.
template <class Number> bool whole_number(std::string_view text, Number& number) {
    const char* const last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, number);
    return !text.empty() && error == std::errc() && end == last;
}

// The value in `digits` upper-case hexadecimal digits: hex(0xB800, 4) is "B800".
inline std::string hex(unsigned value, int digits) {
    static constexpr char figures[] = "0123456789ABCDEF";
    std::string text;
    for (int i = digits - 1; i >= 0; --i)
        text += figures[(value >> (4 * i)) & 0xF];
    return text;
}

// The same in the PC's notation, with an "h" after it: "B800h".
inline std::string hex_h(unsigned value, int digits) {
    return hex(value, digits) + "h";
}

// A–Z made a–z, every other byte kept, whatever the locale.
constexpr char ascii_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether the two are the same when A–Z and a–z are taken alike.
constexpr bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
    return true;
}

inline std::string ascii_lowered(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered)
        c = ascii_lower(c);
    return lowered;
}

// The word of a blank-separated list that starts at `at`, which moves past it and its blank.
constexpr std::string_view next_word(std::string_view list, std::size_t& at) {
    const std::size_t end = list.find(' ', at) < list.size() ? list.find(' ', at) : list.size();
    const std::string_view word = list.substr(at, end - at);
    at = end + 1;
    return word;
}

// Whether `word` is one of the blank-separated words of `list`.
constexpr bool has_word(std::string_view list, std::string_view word) {
    for (std::size_t at = 0; at < list.size();)
        if (const std::string_view w = next_word(list, at); !word.empty() && w == word) return true;
    return false;
}

} // namespace gbw
