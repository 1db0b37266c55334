// SPDX-License-Identifier: MIT
#pragma once

#include "core/editor.hh"

namespace gbw {

// Alt-U and Alt-Backspace: the newest step of the history taken back.
void undo_step(Editor& ed);
// Alt-R: the step last taken back done again.
void redo_step(Editor& ed);

} // namespace gbw
