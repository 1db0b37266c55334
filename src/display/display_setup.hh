// SPDX-License-Identifier: MIT
#pragma once

#include "core/editor.hh"

namespace gbw {

// Asks which displays are installed until answered, then selects one and shows the title screen.
void display_question(Editor& ed);

// Ctrl-F3 and Ctrl-F4: the chosen display, freshly cleared, becomes the active one.
void select_monochrome_display(Editor& ed);
void select_colour_display(Editor& ed);

// The equipment byte's adapter bits for the display.
void select_adapter(Editor& ed, DisplayKind display);
// The display set up on its adapter for the design width: its modes, the editor's cursor
// shapes, the display cursor at row 1, column 1. No sound and no title screen.
void set_up_display(Editor& ed, DisplayKind display);

// Ctrl-F5: design width 80 becomes 40 and 40 becomes 80.
void width_toggle(Editor& ed);

// Undo and redo: the display and the design width of a step, set up as the selection sets them;
// the editing cursor is the caller's to place.
void restore_display(Editor& ed, DisplayKind display, int design_width);

// Brings a cursor that stands beyond the last usable column at width 40 back into the design.
void column_adjustment(Editor& ed);

} // namespace gbw
