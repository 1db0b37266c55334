// SPDX-License-Identifier: MIT
#pragma once

#include "core/editor.hh"

namespace gbw {

// Lines drawn with the arrow keys, and frames around the marked block, in code page 437's
// line pieces, joined to the pieces they meet.

// Alt-D: line drawing in single lines, then double lines, then off.
void line_drawing_cycle(Editor& ed);

// The arrow keys move the cursor as ever; while line drawing is on, a move of one cell also
// gives the cell left an arm toward the move and the cell entered one back.
void line_step_up(Editor& ed);
void line_step_down(Editor& ed);
void line_step_left(Editor& ed);
void line_step_right(Editor& ed);

// Alt-F: a frame of the kind the prompt's count names (1 single, 2 double, 3 double across,
// 4 double down, 5-8 the shades and the full block) on the marked block's border cells.
// The mark stays.
void frame_block(Editor& ed);

} // namespace gbw
