// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace gbw {

// How a terminal takes a picture: a sixel image, or a PNG in the kitty graphics protocol or
// as an iTerm2 inline image.
enum class PictureProtocol { none, sixel, kitty, iterm };

struct PixelSize {
    int width = 0;
    int height = 0; // 0 by 0: not known
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// What a terminal said of itself when asked.
struct TerminalPictures {
    PictureProtocol protocol = PictureProtocol::none;
    bool answered = false; // its primary device attributes came in time
    PixelSize window;      // its text area
    PixelSize cell;
    int lines = 0; // its rows of cells; 0: not known
};

// Asked of the terminal in one write: whether it takes kitty graphics, its window's and its
// cells' sizes in pixels, its name, and last its primary device attributes, which every
// terminal answers, so that their answer ends the wait. `takes_apc`: false for a terminal
// that would print an APC string's text (the Linux console), which is not asked of kitty
// graphics.
std::string_view picture_queries(bool takes_apc);

// Whether the answers read so far hold the last one.
bool answers_complete(std::string_view answers);

// The best protocol the answers offer: kitty graphics, else an inline image for a terminal
// whose name (from its answer, else `program_name`, the one its environment gives) is one
// that takes them, else sixel where the device attributes list it.
TerminalPictures pictures_from_answers(std::string_view answers, std::string_view program_name);

// What was read while waiting for the answers, without them: the keys typed meanwhile. An
// answer cut short at the end is dropped, or kept in `unfinished` to be read again with what
// follows it.
std::string without_answers(std::string_view read, std::string* unfinished = nullptr);

// The protocol a --pixels value names.
std::optional<PictureProtocol> protocol_named(std::string_view name);

// The stream that shows the picture in its protocol: `picture` is a sixel image for sixel,
// a PNG for the others. The cursor stays where it was.
std::string picture_stream(PictureProtocol protocol, std::span<const std::uint8_t> picture,
                           PixelSize size);

// The size of a sixel image (from its raster attributes) or of a PNG (from its header).
PixelSize picture_size(PictureProtocol protocol, std::span<const std::uint8_t> picture);

// The stream as a picture below the cursor, which then stands on the first row below it;
// `rows`: the terminal rows the picture covers, each scrolled into view first.
std::string picture_below_cursor(std::string_view stream, int rows);

} // namespace gbw
