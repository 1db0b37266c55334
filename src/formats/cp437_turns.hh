// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

namespace gbw {

// The character that shows a glyph turned left to right (┌ for ┐, ► for ◄); a glyph without
// such an image, or that is its own, gives itself.
std::uint8_t cp437_mirrored(std::uint8_t code);

// The character that shows a glyph turned upside down (┌ for └, ▀ for ▄), the same way.
std::uint8_t cp437_flipped(std::uint8_t code);

enum class LineWeight : std::uint8_t { none, single, doubled };

// The arms of a line piece, from the middle of its cell to each side, each with its weight.
struct LineArms {
    LineWeight up = LineWeight::none;
    LineWeight down = LineWeight::none;
    LineWeight left = LineWeight::none;
    LineWeight right = LineWeight::none;
    friend constexpr bool operator==(const LineArms&, const LineArms&) = default;
};

// The line piece with exactly these arms (╟ for double up and down and single right); none
// where code page 437 has no such piece, as for one arm alone or two horizontal arms of
// different weights.
std::optional<std::uint8_t> cp437_line_piece(LineArms arms);

// The arms of one of the 40 line pieces, B3h to DAh; none for any other character.
std::optional<LineArms> cp437_line_arms(std::uint8_t code);

// The piece of `arms` with the arms `added`: where the two give an axis arms of both weights,
// those added win; one arm alone shows the straight piece of its direction. None without arms.
std::optional<std::uint8_t> cp437_line_join(LineArms arms, LineArms added);

} // namespace gbw
