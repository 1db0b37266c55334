// SPDX-License-Identifier: MIT
#pragma once

#include "core/editor.hh"

namespace gbw {

// The block commands work on the rectangle between the block mark and the cursor, inside the
// work area. Each but Alt-B clears the mark; without a mark or a clipboard they buzz and
// change nothing.

// Alt-B: the mark at the cursor, or, while one is set, no mark.
void toggle_block_mark(Editor& ed);
// Alt-C: the block's characters and attribute bytes into the clipboard, and its text to the
// system's clipboard.
void copy_block(Editor& ed);
// Alt-X: copies, then blank cells over the block.
void cut_block(Editor& ed);
// Alt-P: the clipboard with its top-left cell at the cursor; what lies beyond the work area is
// dropped.
void paste_block(Editor& ed);
// Alt-O: the same, but the clipboard's blank cells leave the cells under them as they were.
void paste_block_over(Editor& ed);
// Alt-A: every character of the block in the current attribute.
void recolour_block(Editor& ed);
// Alt-L: the cell under the cursor in every cell of the block.
void fill_block(Editor& ed);
// Alt-M: the block turned left to right, each glyph into its mirror image.
void mirror_block(Editor& ed);
// Alt-W: the block turned upside down, each glyph into its upside-down image.
void flip_block(Editor& ed);

} // namespace gbw
