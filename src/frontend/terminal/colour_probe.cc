// SPDX-License-Identifier: MIT
#include "colour_probe.hh"

#include <cstdlib>
#include <string_view>

#include <unistd.h>

#include "terminal_codes.hh"
#include "terminfo.hh"

namespace gbw {

ColourDepth probe_colour_depth() {
    if (set_up_terminfo(nullptr, STDOUT_FILENO)) {
        const ColourDepth depth = terminfo_colour_depth();
        release_terminfo();
        return depth;
    }
    const char* colour_term = std::getenv("COLORTERM");
    const std::string_view c = colour_term ? colour_term : "";
    if (c == "truecolor" || c == "24bit") return ColourDepth::palette;
    // Without a terminal description the eight colours of every ANSI terminal are safe.
    return ColourDepth::eight;
}

} // namespace gbw
