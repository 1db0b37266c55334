// SPDX-License-Identifier: MIT
#pragma once

#include "core/editor.hh"

namespace gbw {

// Alt-K: asks for a code from 0 to 255 and types its character, as the PC's Alt with the
// numeric keypad does.
void type_character_by_code(Editor& ed);

} // namespace gbw
