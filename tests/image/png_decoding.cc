// SPDX-License-Identifier: MIT
#include "png_decoding.hh"

#include <fstream>
#include <iterator>

#include <png.h>

namespace gbw::test {

// Decodes a PNG in memory into RGB pixels through libpng's simplified API, and reads whole files
// into bytes. A failed decode returns false before anything in decoded has changed.
bool decode_png(std::span<const std::uint8_t> png, DecodedPng& decoded) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return false;
    // Must be set before the buffer is sized, since PNG_IMAGE_SIZE depends on the format: three
    // bytes a pixel here.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return false;
    decoded.width = int(image.width);
    decoded.height = int(image.height);
    decoded.pixels.clear();
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
        decoded.pixels.push_back({rgb[i], rgb[i + 1], rgb[i + 2]});
    return true;
}

// A file that can't be opened gives an empty vector, not an error.
std::vector<std::uint8_t> read_file(const char* path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace gbw::test
