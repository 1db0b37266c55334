// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "core/editor.hh"

namespace gbw {

// The prefix up to its first blank, the typed number without leading zeros ("0" for none) cut
// to three digits, a dot, and the suffix without its trailing blanks.
std::string screen_file_name(std::string_view prefix, std::string_view argument_text,
                             std::string_view suffix);

// Ctrl-F1: the numbered screen file onto the active display.
void load_screen(Editor& ed);
// Ctrl-F2: the page image into the numbered screen file, or into the last file name when no
// number was typed. A file there that is not a screen file is left alone.
void save_screen(Editor& ed);

} // namespace gbw
