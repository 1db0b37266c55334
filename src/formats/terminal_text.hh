// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "cell_look.hh"
#include "screen.hh"

namespace gbw {

// The screen as a terminal shows it with SGR sequences, in the colours the editor's terminal
// front end picks for this colour depth; a cell of a 40-column screen takes two terminal
// columns. Each row ends with the colours reset and a line feed. Without `looks`, for a
// terminal that shows no attributes, only the glyphs, with hidden cells blank.
std::string terminal_text(const Screen& screen, ColourDepth depth, bool looks = true);

} // namespace gbw
