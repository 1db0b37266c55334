// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>

namespace gbw {

// Time on the emulated PC, counted in cycles of the timer's 1193180 Hz input clock.
using Pit = std::chrono::duration<std::int64_t, std::ratio<1, 1193180>>;

// One clock tick: the timer wraps every 65536 input cycles (about 54.9 ms).
inline constexpr Pit clock_tick{65536};

// Tones are timed to 1/32 of a tick; `thirty_seconds` counts such steps.
constexpr Pit tick_fraction(std::int64_t thirty_seconds) {
    return clock_tick / 32 * thirty_seconds;
}

} // namespace gbw
