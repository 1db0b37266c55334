// SPDX-License-Identifier: MIT
#pragma once

#include "core/editor.hh"

namespace gbw {

// The name panel and the key summary, shown once at start-up until a key is pressed; the key
// is thrown away and the screen left cleared.
void show_title_screen(Editor& ed);

} // namespace gbw
