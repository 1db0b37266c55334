#include "colour_probe.hh"

#include <cstdlib>
#include <string_view>

#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>
#include <unistd.h>

namespace gbw {

ColourDepth probe_colour_depth() {
    int error = 0;
    if (::setupterm(nullptr, STDOUT_FILENO, &error) == OK) {
        const int colours = ::tigetnum("colors");
        const int pairs = ::tigetnum("pairs");
        ::del_curterm(cur_term);
        return colour_depth(colours, pairs);
    }
    const char* colour_term = std::getenv("COLORTERM");
    const std::string_view c = colour_term ? colour_term : "";
    if (c == "truecolor" || c == "24bit") return ColourDepth::palette;
    // Without a terminal description the eight colours of every ANSI terminal are safe.
    return ColourDepth::eight;
}

} // namespace gbw
