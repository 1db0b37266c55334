// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/pc_key.hh"

namespace gbw {

struct ScriptKey {
    PcKey key;
    // Arrives at the next wait of any kind, also while a tone is waited for (Ctrl-Break).
    bool any_wait = false;
    friend bool operator==(const ScriptKey&, const ScriptKey&) = default;
};

// Keys in a short notation: "text" types each byte of the text; <Enter> <Esc> <Tab> <BS>
// <Space> <Up> <Down> <Left> <Right> <Home> <End> <PgUp> <PgDn> <Ins> <Del> <Centre> <PrtSc>
// <F1>-<F12>, with modifiers S- C- A- in any combination (<C-A-F9>, <S-Tab>, <C-Left>);
// <C-a>-<C-z> and <C-[> <C-\> <C-]> <C-^> <C-_> are control codes, <A-a> <A-1> <A--> <A-=>
// Alt keys, <A-BS> Alt-Backspace, <C-2> the PC's Ctrl-2; <#N> is the one-byte key N and <x#N> the
// extended key N; <Break> is Ctrl-Break pressed at the next wait. Empty when the notation is wrong.
std::optional<std::vector<ScriptKey>> parse_keys(std::string_view notation);

} // namespace gbw
