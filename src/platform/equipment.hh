// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace gbw {

// Bits 5-4 of the equipment byte: the display adapter the video services use.
namespace equipment {
inline constexpr std::uint8_t video_bits = 0x30;
inline constexpr std::uint8_t colour_40_columns = 0x10;
inline constexpr std::uint8_t colour_80_columns = 0x20;
inline constexpr std::uint8_t monochrome = 0x30;

// What the machine starts with.
inline constexpr std::uint8_t start_byte = colour_80_columns;

constexpr std::uint8_t with_video(std::uint8_t byte, std::uint8_t video) {
    return static_cast<std::uint8_t>((byte & ~video_bits) | video);
}
constexpr bool selects_monochrome(std::uint8_t byte) {
    return (byte & video_bits) == monochrome;
}
} // namespace equipment

} // namespace gbw
