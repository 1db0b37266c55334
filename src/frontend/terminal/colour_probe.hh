// SPDX-License-Identifier: MIT
#pragma once

#include "formats/cell_look.hh"

namespace gbw {

// How many colours the terminal named by TERM shows, from its terminfo entry, without taking
// over the screen; COLORTERM decides when there is no entry. Output may go to a pipe.
ColourDepth probe_colour_depth();

} // namespace gbw
