// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "screen.hh"

namespace gbw {

inline constexpr std::size_t screen_image_length = 4096;
inline constexpr std::size_t screen_file_header_length = 7;
inline constexpr std::size_t screen_file_record = 128;
inline constexpr std::uint8_t screen_file_type = 0xFD;
// The image ends with DOS's end of file; the padding up to a whole record means nothing and
// repeats it.
inline constexpr std::size_t screen_file_length = 4224;

using ScreenImage = std::span<const std::uint8_t, screen_image_length>;
using ScreenFileBytes = std::array<std::uint8_t, screen_file_length>;

// The header (type, segment, offset 0, length 4096), the image, the end marker and padding to
// a whole record. Allocates nothing, so it may run where only async-signal-safe calls may.
void encode_screen_file(std::uint16_t segment, ScreenImage image, ScreenFileBytes& out);

// What a screen file's header says and the image bytes it holds.
struct ScreenFileContent {
    std::uint16_t segment = 0;
    std::uint16_t offset = 0;
    std::uint16_t length = 0;
    // The image bytes the file holds, at most the length field's and at most 4096.
    std::span<const std::uint8_t> image;
    // Whether the file holds all of them.
    bool complete = false;

    // The image bytes the file should hold: the length field's, at most 4096.
    std::size_t expected_length() const {
        return std::min<std::size_t>(length, screen_image_length);
    }
};

// Reads the header and finds the image in a file's bytes; `content.image` points into
// `file`. Fails, saying why in `reason`, for a cut header, another type byte or a length of 0.
bool decode_screen_file(std::span<const std::uint8_t> file, ScreenFileContent& content,
                        std::string& reason);

// The display a segment value names: B000h the monochrome one, B800h the colour one.
bool display_of_segment(std::uint16_t segment, DisplayKind& display);

// The screen a decoded file shows at `columns` (40 or 80): cells the image does not reach are
// blank. Fails, saying why, for a segment of neither display, an image that does not start
// at the beginning of display memory, or 40 columns on the monochrome display.
bool screen_of_file(const ScreenFileContent& content, int columns, Screen& screen,
                    std::string& reason);

// Whether an image looks like a 40-column design: the cells past its first 2000 bytes, to the
// end of an 80-column screen, all blank or all zero, while the first 2000 bytes are neither.
bool looks_like_40_columns(std::span<const std::uint8_t> image);

// The screen as a 4096-byte page image: the cells, then blank cells to the end.
void page_image_of(const Screen& screen, std::span<std::uint8_t, screen_image_length> image);

} // namespace gbw
