// SPDX-License-Identifier: MIT
#pragma once

#include "core/editor.hh"

namespace gbw {

// F10: pressed a second time it ends the program; any other key goes back to editing.
void quit_command(Editor& ed);

} // namespace gbw
