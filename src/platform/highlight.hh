// SPDX-License-Identifier: MIT
#pragma once

namespace gbw {

// Cells a front end shows marked, 0-based and inclusive: rows `top` to `bottom`, columns `left`
// to `right`, but only to `short_right` on the rows from `short_from` on.
struct Highlight {
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    int short_from = 0;
    int short_right = 0;

    constexpr bool contains(int row, int column) const {
        return row >= top && row <= bottom && column >= left &&
               column <= (row >= short_from ? short_right : right);
    }
    friend constexpr bool operator==(const Highlight&, const Highlight&) = default;
};

} // namespace gbw
