#pragma once

#include "editor.hh"

namespace gbw {

// Start-up up to the display question: screen, cursor, lock states, soft keys, attributes.
void initialise_editor(Editor& ed);

} // namespace gbw
