#include "source_name.hh"

namespace gbw {

namespace {

bool is_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool is_utf8_continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

bool is_identifier(std::string_view text) {
    if (text.empty() || is_digit(text.front())) return false;
    for (const char c : text)
        if (!is_letter(c) && !is_digit(c)) return false;
    return true;
}

std::string identifier_from(std::string_view base_name) {
    std::string name;
    if (base_name.empty() || is_digit(base_name.front())) name += '_';
    for (const char c : base_name) {
        if (is_utf8_continuation(c)) continue; // one underscore for a whole UTF-8 character
        name += is_letter(c) || is_digit(c) ? c : '_';
    }
    return name;
}

} // namespace gbw
