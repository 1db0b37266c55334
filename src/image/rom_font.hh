// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

namespace gbw {

// A character generator ROM: for each of the 256 characters its scan lines, top first, bit 15
// the leftmost dot.
struct RomFont {
    int width;  // dots per scan line
    int height; // scan lines per character
    std::array<std::array<std::uint16_t, 16>, 256> rows;

    bool dot(std::uint8_t code, int line, int x) const { return (rows[code][line] << x) & 0x8000; }
};

// The colour display's 8x16 font; its 9x16 cells, whose ninth dot repeats the eighth for the
// line-drawing characters C0h-DFh and which draw some characters anew to fit; the monochrome
// display's 9x14 font. All are rasterised when the program is built.
extern const RomFont vga_font;
extern const RomFont vga9_font;
extern const RomFont mda_font;

} // namespace gbw
