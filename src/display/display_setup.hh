#pragma once

#include "core/editor.hh"

namespace gbw {

// Asks which displays are installed until answered, then selects one and shows the title screen.
void display_question(Editor& ed);

// Ctrl-F3 and Ctrl-F4: the chosen display, freshly cleared, becomes the active one.
void select_monochrome_display(Editor& ed);
void select_colour_display(Editor& ed);

// Ctrl-F5: design width 80 becomes 40 and 40 becomes 80.
void width_toggle(Editor& ed);

// The display and design width as the selections and the width toggle set them, through the
// same equipment byte and mode sets, without their sounds or checks; the cursor is left alone.
void set_up_display(Editor& ed, Display display, int design_width);

// Brings a cursor that stands beyond the last usable column at width 40 back into the design.
void column_adjustment(Editor& ed);

} // namespace gbw
