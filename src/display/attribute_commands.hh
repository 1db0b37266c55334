// SPDX-License-Identifier: MIT
#pragma once

#include "core/editor.hh"

namespace gbw {

// Alt-F1 to Alt-F10: selects the entry its binding names (1-10), or redefines it when Ctrl is
// held with Alt.
void attribute_key(Editor& ed);

// Makes entry n (1-10) of the attribute table the current attribute.
void attribute_selection(Editor& ed, int entry);

// Asks for a new foreground and then a new background for entry n (1-10).
void attribute_redefinition(Editor& ed, int entry);

} // namespace gbw
