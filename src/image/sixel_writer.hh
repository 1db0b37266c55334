// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "image/screen_picture.hh"

namespace gbw {

// The picture as a sixel image for a terminal, each pixel drawn scale x scale, in 16 colour
// registers of the PC's colours, each part the nearest whole percent.
bool write_sixel(const ScreenPicture& picture, int scale, std::vector<std::uint8_t>& sixel,
                 std::string& error);

// The screen as a sixel image: screen_png's drawing of one frame, blink visible unless hidden.
bool screen_sixel(std::span<const std::uint8_t> cells, const PictureLayout& layout,
                  BlinkFrames blink, int scale, std::vector<std::uint8_t>& sixel,
                  std::string& error);

} // namespace gbw
