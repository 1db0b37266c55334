#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "image/screen_picture.hh"

namespace gbw {

// Which phase of blinking characters the PNG shows; both makes an animated PNG of two frames,
// the visible phase first.
enum class BlinkFrames { visible, hidden, both };

// The screen as a PNG, each pixel drawn scale x scale.
bool screen_png(std::span<const std::uint8_t> cells, const PictureLayout& layout, BlinkFrames blink,
                int scale, std::vector<std::uint8_t>& png, std::string& error);

} // namespace gbw
