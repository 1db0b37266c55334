// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "formats/cell_look.hh"
#include "platform/machine.hh"
#include "terminal_codes.hh"

namespace gbw {

// The screen the program ended with, as terminal output from the cursor's line on, for a
// terminal of `width` x `height`: its rows, then the cursor at the start of the row on which
// the shell goes on.
std::string final_screen_text(const FinalScreen& screen, const TerminalCodes& codes, int width,
                              int height);

} // namespace gbw
