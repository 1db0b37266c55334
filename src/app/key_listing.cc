// SPDX-License-Identifier: MIT
#include "key_listing.hh"

#include <algorithm>
#include <string_view>
#include <tuple>
#include <utility>

#include "core/startup.hh"
#include "key_table.hh"
#include "platform/key_names.hh"
#include "platform/pc_key.hh"

namespace gbw {

namespace {

// Turns the key bindings and the soft keys into a readable listing. key_listing_lines gathers both
// kinds, sorts them by key and joins neighbours that do the same, naming each key through
// key_name. key_listing then lays those lines out as text and adds the line for unbound
// characters. Names come from tables first and from ranges of codes after that, so a code with a
// special name never gets a computed one.
struct Named {
    std::uint8_t code;
    std::string_view name;
};

constexpr Named extended_names[] = {
    {scan::shift_tab, "Shift-Tab"}, {scan::alt_minus, "Alt-minus"},
    {scan::alt_equals, "Alt-="},    {scan::alt_escape, "Alt-Esc"},
    {scan::ctrl_2, "Ctrl-2"},       {scan::alt_backspace, "Alt-Backspace"},
    {scan::alt_enter, "Alt-Enter"}, {scan::ctrl_print_screen, "Ctrl-PrtSc"},
    {scan::ctrl_tab, "Ctrl-Tab"},   {scan::alt_tab, "Alt-Tab"},
};

// The number is the offset in the bank plus the bank's first number: three past shift_f1 is 3 + 1,
// "Shift-F4", and one past f11 is 1 + 11, "F12". An empty string means the code is no function
// key.
std::string function_key_name(std::uint8_t code) {
    // F1-F10 and F11-F12 lie in separate runs of codes, each plain, with Shift, Ctrl and Alt.
    struct Bank {
        std::uint8_t first;
        int first_number, count;
        std::string_view prefix;
    };
    constexpr Bank banks[] = {
        {scan::f1, 1, 10, ""},
        {scan::shift_f1, 1, 10, "Shift-"},
        {scan::ctrl_f1, 1, 10, "Ctrl-"},
        {scan::alt_f1, 1, 10, "Alt-"},
        {scan::f11, 11, 2, ""},
        {scan::shift_f11, 11, 2, "Shift-"},
        {scan::ctrl_f11, 11, 2, "Ctrl-"},
        {scan::alt_f11, 11, 2, "Alt-"},
    };
    for (const Bank& bank : banks)
        if (code >= bank.first && code < bank.first + bank.count)
            return std::string(bank.prefix) + "F" +
                   std::to_string(code - bank.first + bank.first_number);
    return {};
}

std::string one_byte_name(std::uint8_t code) {
    // The table has to come first: a key such as Tab, code 9, would otherwise be named Ctrl-I by
    // the next test.
    for (const OneByteKeyName& n : one_byte_key_names)
        if (n.code == code) return std::string(n.name);
    // Code 12 gives 'A' + 11, which is "Ctrl-L".
    if (code >= 1 && code <= 26) return "Ctrl-" + std::string(1, static_cast<char>('A' + code - 1));
    if (code > ' ' && code < ascii::ctrl_backspace) return std::string(1, static_cast<char>(code));
    return "code " + std::to_string(code);
}

std::string extended_name(std::uint8_t code) {
    for (const Named& n : extended_names)
        if (n.code == code) return std::string(n.name);
    // A keypad key alone comes before the same code with Alt (the centre key has no other).
    for (const PadKeyName& p : pad_key_names)
        for (const auto& [ctrl, alt, prefix] :
             {std::tuple{false, false, ""}, std::tuple{true, false, "Ctrl-"},
              std::tuple{false, true, "Alt-"}})
            if (scan::pad_key(p.key, ctrl, alt) == code) return prefix + std::string(p.name);
    if (std::string name = function_key_name(code); !name.empty()) return name;
    // The codes follow the keyboard's top row, where 0 comes after 9, so offset 9 picks the "0" at
    // the end of the string.
    if (code >= scan::alt_1 && code <= scan::alt_0)
        return "Alt-" + std::string(1, "1234567890"[code - scan::alt_1]);
    // Letter codes follow the keyboard and not the alphabet, so each letter is tried in turn.
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        if (scan::alt_letter(letter) == code) return "Alt-" + std::string(1, letter);
    return "scan code " + std::to_string(code);
}

// A key as the listing shows it: a binding, or a function key that types a text.
struct ListedKey {
    KeySlot key;
    std::string description;
    // Stays null for a soft key, which has a text and no command.
    Command command = nullptr;
};

bool before(const ListedKey& a, const ListedKey& b) {
    // false sorts before true, which puts the one-byte keys ahead of the extended ones.
    return std::pair(a.key.extended, a.key.code) < std::pair(b.key.extended, b.key.code);
}

bool alike(const ListedKey& a, const ListedKey& b) {
    // Soft keys all have a null command, so only the description keeps two with different texts
    // apart.
    return a.command == b.command && a.description == b.description;
}

std::string typing_of(std::string_view text) {
    // Spaces between quotes would be hard to count, so their number is given. An empty text also
    // ends here, as "types 0 spaces".
    if (text.find_first_not_of(' ') == std::string_view::npos)
        return "types " + std::to_string(text.size()) + " spaces";
    return "types \"" + std::string(text) + "\"";
}

// Columns on a terminal: UTF-8 continuation bytes take none.
std::size_t shown_width(std::string_view text) {
    std::size_t width = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++width;
    return width;
}

void add_line(std::string& listing, const std::string& keys, std::string_view description) {
    constexpr std::size_t key_column = 24;
    // A run's ellipsis is three bytes but one column. "Alt-1 … Alt-=" is 13 columns wide and gets
    // 11 spaces; its byte length would give only 9.
    const std::size_t width = shown_width(keys);
    listing += keys;
    // Names of 24 columns or more still get two spaces, so they never touch the description.
    listing.append(width < key_column ? key_column - width : 2, ' ');
    listing += description;
    listing += '\n';
}

} // namespace

std::string key_name(KeySlot key) {
    return key.extended ? extended_name(key.code) : one_byte_name(key.code);
}

std::vector<KeyListingLine> key_listing_lines() {
    std::vector<ListedKey> keys;
    for (const KeyBinding& b : editor_key_bindings())
        keys.push_back({b.key, b.description, b.command});
    for (const SoftKey& soft : startup_soft_keys)
        keys.push_back({extended_key(static_cast<std::uint8_t>(scan::f1 + soft.number - 1)),
                        typing_of(soft.text)});
    // Sorting must come before the grouping, which compares neighbours only: keys that do the same
    // with another key between them stay on separate lines.
    std::stable_sort(keys.begin(), keys.end(), before);
    std::vector<KeyListingLine> lines;
    for (std::size_t first = 0; first < keys.size();) {
        std::size_t end = first + 1;
        while (end < keys.size() && alike(keys[end], keys[first]))
            ++end;
        // Five keys or more make a run; up to four are written out one by one.
        KeyListingLine line{{}, end - first > 4, keys[first].description, keys[first].key.extended};
        for (std::size_t i = first; i < end; ++i)
            line.keys.push_back(key_name(keys[i].key));
        lines.push_back(std::move(line));
        first = end;
    }
    return lines;
}

std::string key_listing() {
    std::string listing;
    bool others_listed = false;
    for (const KeyListingLine& line : key_listing_lines()) {
        // The first extended line marks the end of the one-byte keys, so the line for other
        // characters goes in just before it.
        if (line.extended && !others_listed) {
            add_line(listing, "other characters", other_keys_description());
            others_listed = true;
        }
        // A group has at least one key, so front() always has something to return.
        std::string keys = line.keys.front();
        if (line.run) {
            keys += " … " + line.keys.back();
        } else {
            for (std::size_t i = 1; i < line.keys.size(); ++i)
                keys += ", " + line.keys[i];
        }
        add_line(listing, keys, line.description);
    }
    // Without any extended line the loop never added this, so it goes at the end.
    if (!others_listed) add_line(listing, "other characters", other_keys_description());
    listing += "\n"
               "A terminal of 26 rows or more shows a status line under the design: the\n"
               "cursor's row and column, the current attribute, the display and design width,\n"
               "the block or the command waiting at the prompt, * while the design differs\n"
               "from its last save or load, the sound (speaker, bell or off), the last sound's\n"
               "name until the next key and the line drawing of Alt-D. Where no sound can\n"
               "play, the low buzz and the beep ring the terminal's bell.\n";
    return listing;
}

} // namespace gbw
