// SPDX-License-Identifier: MIT
#pragma once

#include "core/editor.hh"

namespace gbw {

// F2: the cursor cell repeated over a counted run to the right, starting on itself.
void repeat_cell_right(Editor& ed);
// Shift-F9 and Shift-F10: the cursor cell repeated up or down its column, starting on itself.
void repeat_cell_up(Editor& ed);
void repeat_cell_down(Editor& ed);
// F5 and F6: "~" or character 127 in the current attribute, then repeated as F2 repeats.
void tilde_run(Editor& ed);
void char127_run(Editor& ed);

} // namespace gbw
