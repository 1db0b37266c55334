#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/cell_look.hh"

namespace gbw {

// Which phase of blinking text the image shows: the visible one, the hidden one, or both as
// the two frames of an animated PNG.
enum class BlinkPhase { on, off, animate };

struct PngOptions {
    bool nine_dots = false; // the colour display's 9-dot character cells (720 pixels wide)
    BlinkPhase blink = BlinkPhase::on;
    int scale = 1; // each pixel drawn as scale x scale pixels
};

// cells: 25 rows x columns cells, two bytes each (character, attribute), row-major.
// Fills png with the image as the display showed it; on failure returns false and says why in
// error (one line, no file name).
bool export_png(std::span<const std::uint8_t> cells, int columns, DisplayKind display,
                const PngOptions& options, std::vector<std::uint8_t>& png, std::string& error);

// The image export is a program of its own, so that the editor never loads the PNG library.
// Where it is: beside this program, else in the installation's folder of such programs; empty
// when neither has it.
std::string png_helper_path();

// export_png through the image export program at helper.
bool export_png_with(const std::string& helper, std::span<const std::uint8_t> cells, int columns,
                     DisplayKind display, const PngOptions& options, std::vector<std::uint8_t>& png,
                     std::string& error);

} // namespace gbw
