// SPDX-License-Identifier: MIT
#include "keymap.hh"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "formats/cp437.hh"
#include "terminfo.hh"

namespace gbw {

namespace {

struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;

    // libtermkey has a single Shift bit, with no left or right, so Shift is always given as the
    // left one.
    std::uint8_t bits() const {
        return static_cast<std::uint8_t>((shift ? key_flag::left_shift : 0) |
                                         (ctrl ? key_flag::ctrl : 0) | (alt ? key_flag::alt : 0));
    }
};

Modifiers modifiers_of(int termkey_modifiers) {
    return {(termkey_modifiers & TERMKEY_KEYMOD_SHIFT) != 0,
            (termkey_modifiers & TERMKEY_KEYMOD_CTRL) != 0,
            (termkey_modifiers & TERMKEY_KEYMOD_ALT) != 0};
}

PcKey one_byte(std::uint8_t code, Modifiers m) {
    return PcKey{code, false, m.bits()};
}
PcKey extended(std::uint8_t code, Modifiers m) {
    return PcKey{code, true, m.bits()};
}

// Modifiers implied by the number are added to those reported with the key. For example 38 gives
// bank 2 and number 2, so Ctrl-Shift-F2; 63 gives bank 4 and number 3, so Alt-Shift-F3. Numbers
// still outside 1 to 12 after this give no key.
std::optional<PcKey> function_key(int number, Modifiers m) {
    // Terminals whose terminfo lists kf13-kf63 report modified F1-F12 as these numbers.
    if (number >= 13 && number <= 63) {
        const int bank = (number - 13) / 12;
        number = (number - 13) % 12 + 1;
        m.shift = m.shift || bank == 0 || bank == 2 || bank == 4;
        m.ctrl = m.ctrl || bank == 1 || bank == 2;
        m.alt = m.alt || bank == 3 || bank == 4;
    }
    if (number < 1 || number > 12) return std::nullopt;
    return extended(scan::function_key(number, m.shift, m.ctrl, m.alt), m);
}

// Alt is tested before Ctrl, so a key with both takes its Alt code and keeps the Ctrl bit in its
// flags. Without either, the character must exist in code page 437.
std::optional<PcKey> character_key(long codepoint, Modifiers m) {
    if (m.alt) {
        if (codepoint > 0x7F) return std::nullopt;
        const char c = static_cast<char>(codepoint);
        // A terminal whose Backspace sends ^H sends ESC ^H for Alt-Backspace.
        if (m.ctrl && (c == 'h' || c == 'H')) {
            // The Ctrl here comes only from the ^H byte, so it is cleared before the flags are
            // made.
            m.ctrl = false;
            return extended(scan::alt_backspace, m);
        }
        if (const std::uint8_t code = scan::alt_letter(c)) {
            // An Alt letter arrives as ESC and the letter, so a capital is the only sign of Shift.
            m.shift = m.shift || (c >= 'A' && c <= 'Z');
            return extended(code, m);
        }
        if (const std::uint8_t code = scan::alt_top_row(c)) return extended(code, m);
        if (c == ' ') return one_byte(' ', m);
        return std::nullopt;
    }
    if (m.ctrl) {
        if (codepoint >= 'a' && codepoint <= 'z')
            return one_byte(static_cast<std::uint8_t>(codepoint - 'a' + 1), m);
        // Ctrl-Space and Ctrl-2 arrive as NUL, the PC's Ctrl-2.
        if (codepoint == ' ' || codepoint == '@' || codepoint == '2')
            return extended(scan::ctrl_2, m);
        // '@' has been taken above, so this covers 1 to 31: '[' (0x5B) less '@' (0x40) gives 0x1B,
        // the code of Esc.
        if (codepoint >= 'A' && codepoint <= '_')
            return one_byte(static_cast<std::uint8_t>(codepoint - '@'), m);
        return std::nullopt;
    }
    const auto code = cp437_code(static_cast<char32_t>(codepoint));
    if (!code) return std::nullopt;
    return one_byte(*code, m);
}

// Keypad digits count as the navigation keys that share their place, and Find and Select stand in
// for Home and End.
std::optional<scan::PadKey> pad_key(TermKeySym sym) {
    using scan::PadKey;
    switch (sym) {
    case TERMKEY_SYM_HOME:
    case TERMKEY_SYM_FIND:
    case TERMKEY_SYM_KP7:
        return PadKey::home;
    case TERMKEY_SYM_UP:
    case TERMKEY_SYM_KP8:
        return PadKey::up;
    case TERMKEY_SYM_PAGEUP:
    case TERMKEY_SYM_KP9:
        return PadKey::page_up;
    case TERMKEY_SYM_LEFT:
    case TERMKEY_SYM_KP4:
        return PadKey::left;
    case TERMKEY_SYM_BEGIN:
    case TERMKEY_SYM_KP5:
        return PadKey::centre;
    case TERMKEY_SYM_RIGHT:
    case TERMKEY_SYM_KP6:
        return PadKey::right;
    case TERMKEY_SYM_END:
    case TERMKEY_SYM_SELECT:
    case TERMKEY_SYM_KP1:
        return PadKey::end;
    case TERMKEY_SYM_DOWN:
    case TERMKEY_SYM_KP2:
        return PadKey::down;
    case TERMKEY_SYM_PAGEDOWN:
    case TERMKEY_SYM_KP3:
        return PadKey::page_down;
    case TERMKEY_SYM_INSERT:
    case TERMKEY_SYM_KP0:
        return PadKey::insert;
    case TERMKEY_SYM_DELETE:
    case TERMKEY_SYM_KPPERIOD:
        return PadKey::del;
    default:
        return std::nullopt;
    }
}

// Where several modifiers are held, Alt picks the code before Ctrl, and Ctrl before Shift; all of
// them still show in the flag bits.
std::optional<PcKey> symbol_key(TermKeySym sym, Modifiers m) {
    if (const auto pad = pad_key(sym)) return extended(scan::pad_key(*pad, m.ctrl, m.alt), m);
    switch (sym) {
    case TERMKEY_SYM_BACKSPACE:
    case TERMKEY_SYM_DEL:
        if (m.alt) return extended(scan::alt_backspace, m);
        return one_byte(m.ctrl ? ascii::ctrl_backspace : ascii::backspace, m);
    case TERMKEY_SYM_TAB:
        if (m.alt) return extended(scan::alt_tab, m);
        if (m.ctrl) return extended(scan::ctrl_tab, m);
        if (m.shift) return extended(scan::shift_tab, m);
        return one_byte(ascii::tab, m);
    case TERMKEY_SYM_ENTER:
    case TERMKEY_SYM_KPENTER:
        if (m.alt) return extended(scan::alt_enter, m);
        return one_byte(m.ctrl ? ascii::ctrl_enter : ascii::enter, m);
    case TERMKEY_SYM_ESCAPE:
        if (m.alt) return extended(scan::alt_escape, m);
        return one_byte(ascii::escape, m);
    case TERMKEY_SYM_SPACE:
        return character_key(' ', m);
    case TERMKEY_SYM_KPPLUS:
        return one_byte('+', m);
    case TERMKEY_SYM_KPMINUS:
        return one_byte('-', m);
    case TERMKEY_SYM_KPMULT:
        return one_byte('*', m);
    case TERMKEY_SYM_KPDIV:
        return one_byte('/', m);
    case TERMKEY_SYM_KPCOMMA:
        return one_byte(',', m);
    case TERMKEY_SYM_KPEQUALS:
        return one_byte('=', m);
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<PcKey> pc_key(const TermKeyKey& key) {
    const Modifiers m = modifiers_of(key.modifiers);
    switch (key.type) {
    case TERMKEY_TYPE_UNICODE:
        return character_key(key.code.codepoint, m);
    case TERMKEY_TYPE_FUNCTION:
        return function_key(key.code.number, m);
    case TERMKEY_TYPE_KEYSYM:
        return symbol_key(key.code.sym, m);
    default:
        return std::nullopt;
    }
}

TermKeyResult next_key(TermKey* keys, bool force, TermKeyKey& key) {
    const TermKeyResult result =
        force ? termkey_getkey_force(keys, &key) : termkey_getkey(keys, &key);
    // Read as a plain number: a type that is no TermKeyType at all may not be loaded as one.
    int type = 0;
    static_assert(sizeof type == sizeof key.type);
    // The switch runs whatever the result was, so `key` has a known type on return even when no
    // key was ready.
    std::memcpy(&type, &key.type, sizeof type);
    switch (type) {
    case TERMKEY_TYPE_UNICODE:
    case TERMKEY_TYPE_FUNCTION:
    case TERMKEY_TYPE_KEYSYM:
    case TERMKEY_TYPE_MOUSE:
    case TERMKEY_TYPE_POSITION:
    case TERMKEY_TYPE_MODEREPORT:
    case TERMKEY_TYPE_DCS:
    case TERMKEY_TYPE_OSC:
    case TERMKEY_TYPE_UNKNOWN_CSI:
        break;
    default:
        key = TermKeyKey{};
        key.type = TERMKEY_TYPE_UNKNOWN_CSI;
    }
    return result;
}

namespace {

constexpr std::string_view device_attributes_query = "\x1b[c";
// termkey_interpret_csi packs the final byte into the low eight bits and the leading private
// marker into the next eight, so CSI ? ... c comes back as 0x3F63.
constexpr unsigned long device_attributes_answer = '?' << 8 | 'c';
constexpr long vt102_class = 6;

bool one_control_code(const char* value) {
    const auto code = static_cast<unsigned char>(value[0]);
    // The test against 0 comes first, so value[1] is not read when the string is empty.
    return code != 0 && value[1] == '\0' && (code < ascii::space || code == ascii::ctrl_backspace);
}

// Returns the string to register under `name`, or null to leave the key unnamed. With ESC Tab
// unnamed, libtermkey decodes it as Alt-Tab, which KeyMap::pc_key() can then reinterpret once the
// terminal has answered.
const char* key_string(const char* name, const char* value, KeyMap::Terminfo& terminfo) {
    if (std::strcmp(name, "key_btab") == 0 && std::strcmp(value, "\x1b\t") == 0) {
        terminfo.escape_tab_named = true;
        return nullptr;
    }
    if (!one_control_code(value)) return value;
    if (std::strcmp(name, "key_backspace") == 0 || std::strcmp(name, "key_dc") == 0) return value;
    return nullptr;
}

// Not the name of any terminfo entry: libtermkey finds none to read, and takes every key
// string from the hook.
constexpr const char* entry_read_already = "gbw-entry-read-already";

// data: the KeyMap::Terminfo to fill.
extern "C" const char* terminfo_key(const char* name, const char* value, void* data) {
    if (std::strncmp(name, "key_", 4) != 0) return value;
    auto& terminfo = *static_cast<KeyMap::Terminfo*>(data);
    // libtermkey has no entry of its own to read, so the value is looked up in the entry already
    // set up.
    if (!value) value = key_string_of(name);
    if (!value) return value;
    const char* kept = key_string(name, value, terminfo);
    // Null and empty strings leave here, so key_strings never holds an empty one and start() may
    // call back() on each.
    if (!kept || !*kept) return kept;
    // libtermkey's start aborts where one key string begins with another (ESC O for Shift-Tab
    // and ESC O P for F1 on the AT&T 4426): the later one is left out. Among sorted strings
    // none of which begins with another, the one that begins `string`, or that `string`
    // begins, is next to where `string` goes.
    const std::string_view string(kept);
    // Equal strings do not clash: two names may share one string, which is then stored once.
    const auto clash = [&](std::string_view other) {
        return !other.empty() && other != string &&
               (other.starts_with(string) || string.starts_with(other));
    };
    auto& strings = terminfo.key_strings;
    const auto place = std::lower_bound(strings.begin(), strings.end(), string);
    // The mouse's string is not in the sorted list, so the neighbour check cannot find it and it
    // is compared separately.
    if (clash(terminfo.mouse) || (place != strings.end() && clash(*place)) ||
        (place != strings.begin() && clash(*std::prev(place))))
        return nullptr;
    // libtermkey reads the mouse's string with the bytes after it, not as a key.
    if (std::strcmp(name, "key_mouse") == 0) {
        terminfo.mouse = string;
    } else if (place == strings.end() || *place != string) {
        // Inserting at the lower bound keeps the list sorted, which both the neighbour check above
        // and the binary searches in KeyMap rely on.
        strings.emplace(place, string);
    }
    return kept;
}

} // namespace

TermKey* new_termkey(int flags) {
    // The start is held back because the hook must be in place before libtermkey asks for its
    // strings.
    return termkey_new_abstract(entry_read_already, flags | TERMKEY_FLAG_NOSTART);
}

// Starting again forgets the previous terminal's strings and answer. libtermkey keeps the address
// of terminfo_ for its hook, so this map must not move while `keys` may still be started.
bool KeyMap::start(TermKey* keys) {
    *this = KeyMap{};
    termkey_hook_terminfo_getstr(keys, terminfo_key, &terminfo_);
    const bool started = termkey_start(keys) != 0;
    // The strings are complete only after termkey_start has run the hook. ESC O P, for example,
    // sets P in last_bytes_, and ESC and O in inner_bytes_.
    for (const std::string& string : terminfo_.key_strings) {
        last_bytes_.set(static_cast<unsigned char>(string.back()));
        for (std::size_t i = 0; i + 1 < string.size(); ++i)
            inner_bytes_.set(static_cast<unsigned char>(string[i]));
    }
    return started;
}

std::string_view KeyMap::question() const {
    return terminfo_.escape_tab_named ? device_attributes_query : std::string_view{};
}

bool KeyMap::key_string(std::string_view bytes) const {
    return std::binary_search(terminfo_.key_strings.begin(), terminfo_.key_strings.end(), bytes);
}

bool KeyMap::key_string_start(std::string_view bytes) const {
    const auto& strings = terminfo_.key_strings;
    // Strings beginning with `bytes` sort directly from this position on, so looking at one is
    // enough: with ESC O P and ESC [ A stored, ESC [ lands on ESC [ A.
    const auto first = std::lower_bound(strings.begin(), strings.end(), bytes);
    return first != strings.end() && first->starts_with(bytes);
}

bool KeyMap::longer_key_string(std::string_view bytes) const {
    const auto& strings = terminfo_.key_strings;
    // Those that begin with `bytes` sort together, after `bytes` itself.
    auto first = std::lower_bound(strings.begin(), strings.end(), bytes);
    // Each string is stored once, so a single step passes an exact match.
    if (first != strings.end() && *first == bytes) ++first;
    return first != strings.end() && first->starts_with(bytes);
}

std::optional<PcKey> KeyMap::pc_key(TermKey* keys, const TermKeyKey& key) {
    if (key.type == TERMKEY_TYPE_UNKNOWN_CSI) {
        long arguments[16];
        // Goes in as the room in `arguments` and comes back as the number of arguments parsed.
        std::size_t count = 16;
        unsigned long command = 0;
        // The arguments are read from the state of `keys`, not from `key`, so this has to run
        // before the next key is fetched. CSI ? 6 c keeps ESC Tab as Shift-Tab, while a first
        // argument of 62 makes it Alt-Tab; other sequences leave the setting alone.
        if (termkey_interpret_csi(keys, &key, arguments, &count, &command) == TERMKEY_RES_KEY &&
            command == device_attributes_answer)
            escape_tab_is_shift_tab_ = count >= 1 && arguments[0] == vt102_class;
        return std::nullopt;
    }
    // The modifiers must be exactly Alt: a Tab reported with Shift or Ctrl as well is not the bare
    // ESC Tab and keeps its meaning.
    if (terminfo_.escape_tab_named && escape_tab_is_shift_tab_ && key.type == TERMKEY_TYPE_KEYSYM &&
        key.code.sym == TERMKEY_SYM_TAB && key.modifiers == TERMKEY_KEYMOD_ALT) {
        TermKeyKey shift_tab = key;
        // Alt is replaced rather than joined by Shift, since symbol_key() would otherwise choose
        // the Alt-Tab code.
        shift_tab.modifiers = TERMKEY_KEYMOD_SHIFT;
        return gbw::pc_key(shift_tab);
    }
    return gbw::pc_key(key);
}

} // namespace gbw
