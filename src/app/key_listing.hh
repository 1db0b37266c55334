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
    std::string_view description;
};

// The editor's key table, line by line in the order of its bindings.
std::vector<KeyListingLine> key_listing_lines();

// The same as text, the key names in a column before what the keys do; the last line says
// what every other key does.
std::string key_listing();

} // namespace gbw
