// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "formats/screen_file_format.hh"
#include "system/files.hh"

namespace gbw {

using PageImage = std::span<std::uint8_t, screen_image_length>;

// The header, the image, the end marker and padding to a whole record. On failure a file that
// had the name before stays as it was.
bool write_screen_file(Files& files, const std::string& name, std::uint16_t segment,
                       ScreenImage image);

// Whether a save may write under `name`: nothing is there yet, or a file that begins with the
// screen file's type byte, however short it is. Anything else would be lost.
bool may_save_over(Files& files, const std::string& name);

// Stores as many image bytes as the length field gives (at most 4096) into `page` from byte 0
// up. A missing file, another type byte, a cut header or a length of 0 fail with `page`
// untouched; a file that ends inside the image fails with the bytes read so far stored.
bool read_screen_file(Files& files, const std::string& name, PageImage page);

} // namespace gbw
