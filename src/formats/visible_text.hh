// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace gbw {

// Text from a file or the command line, made fit to reach a terminal: nothing in it can act on
// the terminal. The rule for every command: a control code (C0, DEL, C1) or a byte that is no
// valid text is shown as \xHH, one escape per byte.

// UTF-8 text (a message, an argument) with its control codes and invalid bytes escaped.
std::string visible_text(std::string_view text);

// Code page 437 text (a SAUCE field, a font's name) in UTF-8, each character as its glyph and
// the control codes 00h-1Fh and 7Fh escaped.
std::string visible_cp437(std::string_view text);

// A file name for a message: unchanged when it holds no control code and no invalid byte,
// otherwise quoted as ls quotes it for a shell ('a'$'\033''b').
std::string quoted_name(std::string_view name);

} // namespace gbw
