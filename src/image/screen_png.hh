// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "image/screen_picture.hh"

namespace gbw {

// The screen as a PNG, each pixel drawn scale x scale.
bool screen_png(std::span<const std::uint8_t> cells, const PictureLayout& layout, BlinkFrames blink,
                int scale, std::vector<std::uint8_t>& png, std::string& error);

} // namespace gbw
