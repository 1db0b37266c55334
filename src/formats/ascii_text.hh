#pragma once

#include <charconv>
#include <string>
#include <string_view>

namespace gbw {

// A whole decimal number, the text and nothing else; false for anything else or too large.
template <class Number> bool whole_number(std::string_view text, Number& number) {
    const char* const last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, number);
    return !text.empty() && error == std::errc() && end == last;
}

} // namespace gbw
