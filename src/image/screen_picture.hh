// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/cell_look.hh"

namespace gbw {

// A screen as its display drew it: one colour of pc_colours for every pixel, row-major.
struct ScreenPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    std::uint8_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

struct PictureLayout {
    int columns = 80; // 80, or 40 with every dot drawn twice as wide
    DisplayKind display = DisplayKind::colour;
    bool nine_dots = false; // the colour display's 9-dot cells; the monochrome one always has them
};

// cells: 25 rows x layout.columns cells of character and attribute bytes. blink_visible picks
// the phase of blinking characters. Fails, saying why, on a size or layout it cannot draw.
bool draw_screen(std::span<const std::uint8_t> cells, const PictureLayout& layout,
                 bool blink_visible, ScreenPicture& picture, std::string& error);

} // namespace gbw
