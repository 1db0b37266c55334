#include "terminfo.hh"

#include <algorithm>
#include <cstring>
#include <vector>

#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

namespace gbw {

namespace {

const char* string_capability(const char* name) {
    const char* value = ::tigetstr(name);
    return value == reinterpret_cast<const char*>(-1) ? nullptr : value;
}

struct KeyVariable {
    std::string_view variable;
    const char* name;
};

// ncurses' table of string variables, cut to the keys and sorted once.
const std::vector<KeyVariable>& key_variables() {
    static const std::vector<KeyVariable> table = [] {
        std::vector<KeyVariable> keys;
        for (int i = 0; strfnames[i]; ++i)
            if (std::strncmp(strfnames[i], "key_", 4) == 0)
                keys.push_back({strfnames[i], strnames[i]});
        std::sort(keys.begin(), keys.end(), [](const KeyVariable& a, const KeyVariable& b) {
            return a.variable < b.variable;
        });
        return keys;
    }();
    return table;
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

const char* key_string_of(const char* variable) {
    const std::vector<KeyVariable>& keys = key_variables();
    const std::string_view wanted(variable);
    const auto found = std::lower_bound(
        keys.begin(), keys.end(), wanted,
        [](const KeyVariable& key, std::string_view v) { return key.variable < v; });
    if (found == keys.end() || found->variable != wanted) return nullptr;
    return string_capability(found->name);
}

int number_capability(const char* name) {
    const int n = ::tigetnum(name);
    return n >= 0 ? n : -1;
}

} // namespace gbw
