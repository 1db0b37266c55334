// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "formats/cell_look.hh"

namespace gbw::test {

// A PNG read back by libpng, as colours.
struct DecodedPng {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;

    Rgb at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

bool decode_png(std::span<const std::uint8_t> png, DecodedPng& decoded);

std::vector<std::uint8_t> read_file(const char* path);

} // namespace gbw::test
