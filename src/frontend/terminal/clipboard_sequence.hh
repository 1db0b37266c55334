// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace gbw {

// OSC 52: the terminal puts the text, base64 encoded, into the system's clipboard.
std::string clipboard_sequence(std::string_view text);

// Whether the terminal of this TERM takes it: the Linux console would print it.
bool takes_clipboard_sequence(std::string_view term);

} // namespace gbw
