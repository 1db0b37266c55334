#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace gbw {

inline constexpr std::size_t screen_image_length = 4096;
inline constexpr std::size_t screen_file_header_length = 7;
inline constexpr std::size_t screen_file_record = 128;
inline constexpr std::uint8_t screen_file_type = 0xFD;
inline constexpr std::uint8_t screen_file_end_marker = 0x1A;
// The padding up to a whole record means nothing; it repeats the end marker.
inline constexpr std::uint8_t screen_file_padding = 0x1A;
inline constexpr std::size_t screen_file_length = 4224;
inline constexpr std::uint16_t monochrome_segment = 0xB000;
inline constexpr std::uint16_t colour_segment = 0xB800;

using ScreenImage = std::span<const std::uint8_t, screen_image_length>;
using ScreenFileBytes = std::array<std::uint8_t, screen_file_length>;

// The header (type, segment, offset 0, length 4096), the image, the end marker and padding to
// a whole record. Allocates nothing, so it may run where only async-signal-safe calls may.
void encode_screen_file(std::uint16_t segment, ScreenImage image, ScreenFileBytes& out);

} // namespace gbw
