// SPDX-License-Identifier: MIT
#include "cell_look.hh"

#include <array>

namespace gbw {

namespace {

// The PC orders blue, green, red; ANSI orders red, green, blue.
constexpr std::array<int, 8> ansi_of_pc{0, 4, 2, 6, 1, 5, 3, 7};

// Entries 16-231 are a 6 x 6 x 6 cube with red changing slowest, 232-255 a ramp of greys: 124
// gives i = 108 and so {175, 0, 0}. An index below 16 would read outside levels.
constexpr Rgb palette_entry(int index) {
    if (index >= 232) {
        const int level = 8 + 10 * (index - 232);
        return {level, level, level};
    }
    constexpr int levels[6] = {0, 95, 135, 175, 215, 255};
    const int i = index - 16;
    return {levels[i / 36], levels[i / 6 % 6], levels[i % 6]};
}

constexpr int distance(Rgb a, Rgb b) {
    return (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b);
}

// On a tie the lower index stays, as only a smaller distance replaces it. The grey 55h (85) ends
// at entry 240, whose level is 88.
constexpr std::array<int, 16> make_nearest() {
    std::array<int, 16> nearest{};
    for (int c = 0; c < 16; ++c) {
        int best = 16;
        for (int i = 17; i < 256; ++i)
            if (distance(palette_entry(i), pc_colours[c]) <
                distance(palette_entry(best), pc_colours[c]))
                best = i;
        nearest[c] = best;
    }
    return nearest;
}

constexpr std::array<int, 16> nearest_palette = make_nearest();

} // namespace

CellLook cell_look(DisplayKind kind, std::uint8_t attribute) {
    CellLook look;
    look.blink = (attribute & 0x80) != 0;
    if (kind == DisplayKind::colour) {
        look.foreground = attribute & 0x0F;
        look.background = (attribute >> 4) & 0x07;
        return look;
    }
    // Leaves out blink (80h) and intensity (08h), so 08h, 80h and 88h are hidden just as 00h is.
    const int pattern = attribute & 0x77;
    if (pattern == 0x00) {
        look.foreground = 0;
        look.hidden = true;
        look.blink = false;
    } else if (pattern == 0x70) {
        look.foreground = 0;
        look.background = 7;
    } else {
        look.foreground = (attribute & 0x08) ? 15 : 7;
        // The background bits must be zero too: 01h and 09h are underlined, 71h is not.
        look.underline = pattern == 0x01;
    }
    return look;
}

// The two upper depths need 128 pairs, 16 foregrounds by 8 backgrounds; eight needs 8 by 8. A
// terminal with 256 colours but 64 pairs therefore gets eight.
ColourDepth colour_depth(int colours, int colour_pairs) {
    if (colours >= 256 && colour_pairs >= 128) return ColourDepth::palette;
    if (colours >= 16 && colour_pairs >= 128) return ColourDepth::sixteen;
    if (colours >= 8 && colour_pairs >= 64) return ColourDepth::eight;
    return ColourDepth::none;
}

int terminal_colour(int pc_colour, ColourDepth depth) {
    pc_colour &= 0x0F;
    switch (depth) {
    case ColourDepth::palette:
        return nearest_palette[pc_colour];
    case ColourDepth::sixteen:
        // Intensity is bit 3 in both orders, so only the low three bits are translated: 9 becomes
        // 4 + 8 = 12.
        return ansi_of_pc[pc_colour & 7] + (pc_colour & 8);
    default:
        return ansi_of_pc[pc_colour & 7];
    }
}

} // namespace gbw
