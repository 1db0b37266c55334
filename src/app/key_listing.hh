// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/key_dispatch.hh"

namespace gbw {

// A key's name as the README writes it: "Backspace", "Ctrl-L", "Shift-F3", "Alt-minus".
std::string key_name(KeySlot key);

// One line of the listing: a key or neighbouring keys bound alike. The text names a run of
// more than four keys by its first and last key.
struct KeyListingLine {
    std::vector<std::string> keys;
    bool run = false;
    std::string description;
    bool extended = false;
};

// The editor's keys, line by line in the order of the key table: the one-byte keys by code,
// then the extended keys by scan code, F7 and F8 with the texts they type among them.
std::vector<KeyListingLine> key_listing_lines();

// The same as text, the key names in a column before what the keys do; a line after the
// one-byte keys says what every other one does.
std::string key_listing();

} // namespace gbw
