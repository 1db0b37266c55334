// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

namespace gbw {

// The display a screen was made for: the monochrome adapter or the colour one, each with its
// display memory at its own segment.
enum class DisplayKind { monochrome, colour };
inline constexpr std::uint16_t monochrome_segment = 0xB000;
inline constexpr std::uint16_t colour_segment = 0xB800;

constexpr std::uint16_t display_segment(DisplayKind display) {
    return display == DisplayKind::monochrome ? monochrome_segment : colour_segment;
}

struct Rgb {
    int r, g, b;
    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

// The 16 colours of the PC's colour display, in the PC's order (blue, green, red, intensity).
inline constexpr std::array<Rgb, 16> pc_colours{{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// How one attribute byte looks, in the PC's own colours: foreground 0-15, background 0-7.
struct CellLook {
    int foreground = 7;
    int background = 0;
    bool blink = false;
    bool underline = false;
    bool hidden = false; // the glyph is not drawn
    friend constexpr bool operator==(const CellLook&, const CellLook&) = default;
};

// The colour adapter shows the 16 colours, bit 7 blinking; the monochrome adapter shows its
// grey, white, underline, reverse and invisible attributes.
CellLook cell_look(DisplayKind kind, std::uint8_t attribute);

// Which phase of blinking characters a picture shows; both makes an animation of two frames,
// the visible phase first.
enum class BlinkFrames { visible, hidden, both };

// How many colours the terminal offers, and so how the PC's colours are shown.
enum class ColourDepth { none, eight, sixteen, palette };

ColourDepth colour_depth(int colours, int colour_pairs);

// A colour of the PC (0-15) as a terminal colour number: the nearest of the 256-colour
// palette's fixed entries 16-255, or an ANSI colour (0-7, or 0-15 with 16 colours).
int terminal_colour(int pc_colour, ColourDepth depth);

// Whether a bright PC colour needs the bold attribute on this terminal.
inline bool bright_by_bold(int pc_colour, ColourDepth depth) {
    return pc_colour >= 8 && (depth == ColourDepth::eight || depth == ColourDepth::none);
}

} // namespace gbw
