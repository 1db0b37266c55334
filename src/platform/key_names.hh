// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

#include "pc_key.hh"

namespace gbw {

// The keys with a name of their own, as the key listing prints them and the tests' key
// notation reads them (by the short name where there is one).
struct OneByteKeyName {
    std::uint8_t code;
    std::string_view name;
    std::string_view short_name; // empty: none
};

inline constexpr OneByteKeyName one_byte_key_names[] = {
    {ascii::backspace, "Backspace", "BS"}, {ascii::tab, "Tab", {}},
    {ascii::enter, "Enter", {}},           {ascii::escape, "Esc", {}},
    {ascii::space, "Space", {}},
};

// The keys of the cursor keypad, named alone and with Ctrl- or Alt- before them.
struct PadKeyName {
    scan::PadKey key;
    std::string_view name;
};

inline constexpr PadKeyName pad_key_names[] = {
    {scan::PadKey::home, "Home"},      {scan::PadKey::up, "Up"},
    {scan::PadKey::page_up, "PgUp"},   {scan::PadKey::left, "Left"},
    {scan::PadKey::centre, "Centre"},  {scan::PadKey::right, "Right"},
    {scan::PadKey::end, "End"},        {scan::PadKey::down, "Down"},
    {scan::PadKey::page_down, "PgDn"}, {scan::PadKey::insert, "Ins"},
    {scan::PadKey::del, "Del"},
};

} // namespace gbw
