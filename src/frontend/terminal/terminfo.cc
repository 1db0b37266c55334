#include "terminfo.hh"

#define NCURSES_NOMACROS
#include <curses.h>

namespace gbw {

namespace {

const char* string_capability(const char* name) {
    const char* value = ::tigetstr(name);
    return value == reinterpret_cast<const char*>(-1) ? nullptr : value;
}

} // namespace

std::string without_padding(std::string_view capability) {
    std::string out;
    for (std::size_t i = 0; i < capability.size(); ++i) {
        if (capability[i] == '$' && i + 1 < capability.size() && capability[i + 1] == '<') {
            const std::size_t close = capability.find('>', i);
            if (close != std::string_view::npos) {
                i = close;
                continue;
            }
        }
        out += capability[i];
    }
    return out;
}

std::string capability(const char* name) {
    const char* value = string_capability(name);
    return value ? without_padding(value) : std::string{};
}

std::string capability_with_number(const char* name, int n) {
    const char* value = string_capability(name);
    if (!value) return {};
    const char* text = ::tiparm(value, n);
    return text ? without_padding(text) : std::string{};
}

} // namespace gbw
