#pragma once

#include <string>
#include <string_view>

#include "formats/cell_look.hh"
#include "platform/machine.hh"

namespace gbw {

// The screen the program ended with, as terminal output from the cursor's line on, for a
// terminal of `width` x `height`: its rows, then the cursor at the start of the row on which
// the shell goes on. Uses the terminfo entry set up by ncurses.
std::string final_screen_text(const FinalScreen& screen, ColourDepth depth, int width, int height);

} // namespace gbw
