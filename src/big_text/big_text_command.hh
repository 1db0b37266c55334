// SPDX-License-Identifier: MIT
#pragma once

#include "core/editor.hh"

namespace gbw {

// Alt-G: asks for a font's number, then draws each character typed big at the cursor until
// Esc or Alt-G; Enter starts the next line of big text, Backspace takes the last letter back.
void big_text(Editor& ed);

} // namespace gbw
