// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "image/png_requests.hh"
#include "image/screen_picture.hh"

namespace gbw {

// How long each frame of an animation shows, in seconds as a fraction.
struct FrameDelay {
    std::uint16_t numerator = 1;
    std::uint16_t denominator = 1;
};

// The pictures as a PNG in the 16 colours, each pixel drawn scale x scale. Several pictures of
// one size make an animated PNG that shows them in turn, forever; decoders without animation
// show the first.
bool write_png(std::span<const ScreenPicture> frames, int scale, FrameDelay delay,
               std::vector<std::uint8_t>& png, std::string& error);

} // namespace gbw
