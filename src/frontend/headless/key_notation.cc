// SPDX-License-Identifier: MIT
#include "key_notation.hh"

#include <string>

#include "formats/ascii_text.hh"
#include "platform/key_names.hh"

namespace gbw {

namespace {

// Reads a written key script into the keys it stands for. parse_keys walks the notation from left
// to right, takes quoted text byte by byte and hands what stands between angle brackets to
// bracketed, which reads the special forms and the modifiers and leaves the bare name to
// modified_key. The first match there wins, and an empty result passes straight up, so one wrong
// key refuses the whole script.
std::optional<PcKey> modified_key(std::string_view name, bool shift, bool ctrl, bool alt) {
    const std::uint8_t bits = (shift ? key_flag::left_shift : 0) | (ctrl ? key_flag::ctrl : 0) |
                              (alt ? key_flag::alt : 0);
    // F alone is left to the letters below, as in <A-F>; with more after it, the rest must be a
    // number from 1 to 12, so <F13> is refused.
    if (name.size() >= 2 && name[0] == 'F') {
        int n = 0;
        if (whole_number(name.substr(1), n) && n >= 1 && n <= 12)
            return PcKey{scan::function_key(n, shift, ctrl, alt), true, bits};
        return std::nullopt;
    }
    // Ctrl with Alt skips this block, so <C-A-a> takes its code from the Alt tables below. Names
    // not found here, such as Left, fall through to the key tables.
    if (ctrl && !alt) {
        if (name == "PrtSc") return PcKey{scan::ctrl_print_screen, true, bits};
        if (name == "2") return PcKey{scan::ctrl_2, true, bits};
        if (name.size() == 1) {
            const char c = name[0];
            // Either case gives the same code: c and C are both 3.
            if (c >= 'a' && c <= 'z')
                return PcKey{static_cast<std::uint8_t>(c - 'a' + 1), false, bits};
            if (c >= 'A' && c <= 'Z')
                return PcKey{static_cast<std::uint8_t>(c - 'A' + 1), false, bits};
            // The codes go on from Escape in this order, so ] at index 2 gives Escape + 2.
            const std::string_view others = "[\\]^_";
            if (const auto i = others.find(c); i != std::string_view::npos)
                return PcKey{static_cast<std::uint8_t>(ascii::escape + i), false, bits};
        }
    }
    if (alt && name.size() == 1) {
        if (const std::uint8_t code = scan::alt_letter(name[0])) return PcKey{code, true, bits};
        if (const std::uint8_t code = scan::alt_top_row(name[0])) return PcKey{code, true, bits};
    }
    if (alt && name == "BS") return PcKey{scan::alt_backspace, true, bits};
    if (shift && !ctrl && !alt && name == "Tab") return PcKey{scan::shift_tab, true, bits};
    for (const PadKeyName& k : pad_key_names)
        if (k.name == name) return PcKey{scan::pad_key(k.key, ctrl, alt), true, bits};
    // A modifier changes only the flags here, not the code.
    for (const OneByteKeyName& k : one_byte_key_names)
        if ((k.short_name.empty() ? k.name : k.short_name) == name)
            return PcKey{k.code, false, bits};
    return std::nullopt;
}

std::optional<ScriptKey> bracketed(std::string_view body) {
    if (body == "Break") return ScriptKey{PcKey{ascii::ctrl_c, false, key_flag::ctrl}, true};
    auto number = [](std::string_view digits) -> std::optional<std::uint8_t> {
        int n = -1;
        if (!whole_number(digits, n) || n < 0 || n > 255) return std::nullopt;
        return static_cast<std::uint8_t>(n);
    };
    if (body.starts_with("#")) {
        if (const auto n = number(body.substr(1))) return ScriptKey{PcKey{*n, false, 0}};
        return std::nullopt;
    }
    if (body.starts_with("x#")) {
        if (const auto n = number(body.substr(2))) return ScriptKey{PcKey{*n, true, 0}};
        return std::nullopt;
    }
    bool shift = false, ctrl = false, alt = false;
    // A prefix is taken only while something is left after it to be the name: A-- sets Alt and
    // leaves the minus.
    while (body.size() > 2 && body[1] == '-') {
        switch (body[0]) {
        case 'S':
            shift = true;
            break;
        case 'C':
            ctrl = true;
            break;
        case 'A':
            alt = true;
            break;
        default:
            return std::nullopt;
        }
        body.remove_prefix(2);
    }
    if (const auto key = modified_key(body, shift, ctrl, alt)) return ScriptKey{*key};
    return std::nullopt;
}

} // namespace

std::optional<std::vector<ScriptKey>> parse_keys(std::string_view notation) {
    std::vector<ScriptKey> keys;
    std::size_t i = 0;
    while (i < notation.size()) {
        const char c = notation[i];
        if (c == ' ') {
            ++i;
        } else if (c == '"') {
            const std::size_t close = notation.find('"', i + 1);
            if (close == std::string_view::npos) return std::nullopt;
            // There is no escape inside the quotes; a double quote itself has to be written as
            // <#34>.
            for (std::size_t j = i + 1; j < close; ++j)
                keys.push_back({PcKey{static_cast<std::uint8_t>(notation[j]), false, 0}});
            i = close + 1;
        } else if (c == '<') {
            // A '>' right after '<' belongs to the name, as in <A->>.
            const std::size_t close = notation.find('>', i + 2);
            if (close == std::string_view::npos) return std::nullopt;
            const auto key = bracketed(notation.substr(i + 1, close - i - 1));
            if (!key) return std::nullopt;
            keys.push_back(*key);
            i = close + 1;
        } else {
            return std::nullopt;
        }
    }
    return keys;
}

} // namespace gbw
