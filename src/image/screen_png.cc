// SPDX-License-Identifier: MIT
#include "screen_png.hh"

#include <array>

#include "image/png_writer.hh"

namespace gbw {

namespace {

// Characters blink every 16 frames of the display's refresh: 70 a second on the colour
// display in text mode, 50 on the monochrome one.
constexpr FrameDelay colour_blink_phase{16, 70};
constexpr FrameDelay monochrome_blink_phase{16, 50};

} // namespace

bool screen_png(std::span<const std::uint8_t> cells, const PictureLayout& layout, BlinkFrames blink,
                int scale, std::vector<std::uint8_t>& png, std::string& error) {
    std::array<ScreenPicture, 2> frames;
    if (!draw_screen(cells, layout, blink != BlinkFrames::hidden, frames[0], error)) return false;
    std::size_t count = 1;
    if (blink == BlinkFrames::both) {
        if (!draw_screen(cells, layout, false, frames[1], error)) return false;
        count = 2;
    }
    const FrameDelay delay =
        layout.display == DisplayKind::colour ? colour_blink_phase : monochrome_blink_phase;
    return write_png(std::span(frames.data(), count), scale, delay, png, error);
}

} // namespace gbw
