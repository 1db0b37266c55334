// SPDX-License-Identifier: MIT
#include "attribute.hh"

namespace gbw {

void AttributeTable::load() {
    constexpr int start_values[] = {7,  0, 15, 0, 1,  0, 9, 0, 23, 0,
                                    31, 0, 17, 0, 25, 0, 0, 7, 16, 7};
    for (int n = 1; n <= 10; ++n) {
        // Foreground and background alternate in the list: entry 3 reads indices 4 and 5, giving
        // foreground 1 on background 0.
        set_foreground(n, start_values[2 * (n - 1)]);
        set_background(n, start_values[2 * (n - 1) + 1]);
    }
}

} // namespace gbw
