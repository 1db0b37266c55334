// SPDX-License-Identifier: MIT
#pragma once

#include <compare>

namespace gbw {

// A 1-based screen coordinate that cannot be mixed up with the other kind.
template <class Tag> struct Coord {
    int value = 1;

    constexpr Coord() = default;
    // Explicit, so neither a bare number nor the other kind of coordinate turns into this one
    // unasked.
    constexpr explicit Coord(int v) : value(v) {}

    friend constexpr bool operator==(const Coord&, const Coord&) = default;
    friend constexpr auto operator<=>(const Coord&, const Coord&) = default;
    friend constexpr bool operator==(const Coord& a, int b) { return a.value == b; }
    friend constexpr auto operator<=>(const Coord& a, int b) { return a.value <=> b; }
    // Steps are plain numbers and nothing is range-checked: Row(1) - 1 holds 0. Two coordinates
    // cannot be subtracted; a distance is taken through value, as Block::rows() does.
    friend constexpr Coord operator+(Coord a, int b) { return Coord(a.value + b); }
    friend constexpr Coord operator-(Coord a, int b) { return Coord(a.value - b); }
    constexpr Coord& operator+=(int b) {
        value += b;
        return *this;
    }
    constexpr Coord& operator-=(int b) {
        value -= b;
        return *this;
    }
};

using Row = Coord<struct RowTag>;
using Column = Coord<struct ColumnTag>;

} // namespace gbw
