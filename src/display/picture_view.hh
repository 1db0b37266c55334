// SPDX-License-Identifier: MIT
#pragma once

#include "core/editor.hh"

namespace gbw {

// The design as a picture, pixel for pixel as the display draws it, over the screen until the
// next key, which does nothing else; the error buzz where the terminal shows no pictures.
void show_picture(Editor& ed);

} // namespace gbw
