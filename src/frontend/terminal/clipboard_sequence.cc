// SPDX-License-Identifier: MIT
// Escape sequence this file writes:
//   OSC 52   ESC ] 5 2 ; c ; <base64> BEL   set the clipboard selection
#include "clipboard_sequence.hh"

#include "formats/base64.hh"

namespace gbw {

std::string clipboard_sequence(std::string_view text) {
    std::string out = "\x1b]52;c;";
    // Four digits for each group of three bytes begun, plus the closing BEL: two bytes need 4 + 1.
    out.reserve(out.size() + (text.size() + 2) / 3 * 4 + 1);
    append_base64(out, text);
    out += '\a';
    return out;
}

// The hyphen keeps out names that merely start with the same letters.
bool takes_clipboard_sequence(std::string_view term) {
    return term != "linux" && !term.starts_with("linux-");
}

} // namespace gbw
