// SPDX-License-Identifier: MIT
#pragma once

#include "core/key_dispatch.hh"

namespace gbw {

// The complete key table of the main key loop.
const KeyTable& editor_key_table();
// The bindings the table is made of, in their order, and what every other one-byte key does.
std::span<const KeyBinding> editor_key_bindings();
const char* other_keys_description();

} // namespace gbw
