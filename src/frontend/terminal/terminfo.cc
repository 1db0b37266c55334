#include "terminfo.hh"

#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

namespace gbw {

namespace {

const char* string_capability(const char* name) {
    const char* value = ::tigetstr(name);
    return value == reinterpret_cast<const char*>(-1) ? nullptr : value;
}

} // namespace

bool set_up_terminfo(const char* term, int fd) {
    int error = 0;
    return ::setupterm(term, fd, &error) == OK;
}

void release_terminfo() {
    if (cur_term) ::del_curterm(cur_term);
}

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

std::string with_numbers(const std::string& text, int first, int second) {
    const char* filled = ::tiparm(text.c_str(), first, second);
    return filled ? without_padding(filled) : std::string{};
}

bool flag_capability(const char* name) {
    return ::tigetflag(name) > 0;
}

int number_capability(const char* name) {
    const int n = ::tigetnum(name);
    return n >= 0 ? n : -1;
}

} // namespace gbw
