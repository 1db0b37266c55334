#pragma once

#include <cstdint>

namespace gbw {

// The character that shows a glyph turned left to right (┌ for ┐, ► for ◄); a glyph without
// such an image, or that is its own, gives itself.
std::uint8_t cp437_mirrored(std::uint8_t code);

// The character that shows a glyph turned upside down (┌ for └, ▀ for ▄), the same way.
std::uint8_t cp437_flipped(std::uint8_t code);

} // namespace gbw
