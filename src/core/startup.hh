// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "editor.hh"

namespace gbw {

// The function keys that type a text instead of their own code after start-up.
struct SoftKey {
    int number;
    std::string_view text;
};
inline constexpr SoftKey startup_soft_keys[] = {{7, "12345"}, {8, "     "}};

// Start-up up to the display question: screen, cursor, lock states, soft keys, attributes.
void initialise_editor(Editor& ed);

} // namespace gbw
