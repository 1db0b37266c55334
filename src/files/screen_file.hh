#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/files.hh"

namespace gbw {

inline constexpr std::size_t screen_image_length = 4096;
inline constexpr std::size_t screen_file_header_length = 7;
inline constexpr std::size_t screen_file_record = 128;
inline constexpr std::uint8_t screen_file_type = 0xFD;
inline constexpr std::uint8_t screen_file_end_marker = 0x1A;
// The padding up to a whole record means nothing; it repeats the end marker.
inline constexpr std::uint8_t screen_file_padding = 0x1A;
inline constexpr std::size_t screen_file_length = 4224;

using ScreenImage = std::span<const std::uint8_t, screen_image_length>;
using PageImage = std::span<std::uint8_t, screen_image_length>;

// The header, the image, the end marker and padding to a whole record. On failure a file that
// had the name before stays as it was.
bool write_screen_file(Files& files, const std::string& name, std::uint16_t segment,
                       ScreenImage image);

// Stores as many image bytes as the length field gives (at most 4096) into `page` from byte 0
// up. A missing file, another type byte, a cut header or a length of 0 fail with `page`
// untouched; a file that ends inside the image fails with the bytes read so far stored.
bool read_screen_file(Files& files, const std::string& name, PageImage page);

} // namespace gbw
