// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "editor.hh"

namespace gbw {

using Command = void (*)(Editor&);

// Where a key is bound: a one-byte key by its character code, an extended one by scan code.
struct KeySlot {
    bool extended = false;
    std::uint8_t code = 0;
};

constexpr KeySlot one_byte_key(std::uint8_t code) {
    return {false, code};
}
constexpr KeySlot extended_key(std::uint8_t code) {
    return {true, code};
}

constexpr bool operator==(KeySlot a, KeySlot b) {
    return a.extended == b.extended && a.code == b.code;
}

struct KeyBinding {
    KeySlot key;
    const char* description;
    Command command;
    // What the command reads as ed.key_parameter, for commands that several keys share.
    int parameter = 0;
};

// Both dispatches, code by code; a null command is a key that is ignored.
struct KeyTable {
    std::array<Command, 256> one_byte{};
    std::array<Command, 256> extended{};
    std::array<int, 256> one_byte_parameter{};
    std::array<int, 256> extended_parameter{};
};

// False when two bindings name the same key, of which the table would keep only the last.
constexpr bool each_key_bound_once(std::span<const KeyBinding> bindings) {
    for (std::size_t i = 0; i < bindings.size(); ++i)
        for (std::size_t j = i + 1; j < bindings.size(); ++j)
            if (bindings[i].key == bindings[j].key) return false;
    return true;
}

// Every one-byte code runs `otherwise` unless a binding names it; extended codes without a
// binding are ignored.
template <std::size_t N>
constexpr KeyTable make_key_table(const std::array<KeyBinding, N>& bindings, Command otherwise) {
    KeyTable table;
    for (int code = 0; code < 256; ++code)
        table.one_byte[code] = otherwise;
    for (const KeyBinding& b : bindings) {
        if (b.key.extended) {
            table.extended[b.key.code] = b.command;
            table.extended_parameter[b.key.code] = b.parameter;
        } else {
            table.one_byte[b.key.code] = b.command;
            table.one_byte_parameter[b.key.code] = b.parameter;
        }
    }
    return table;
}

} // namespace gbw
