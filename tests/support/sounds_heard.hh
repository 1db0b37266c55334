// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <vector>

#include "platform/machine.hh"

namespace gbw::test {

// How often a tone of this frequency and length (in ticks) sounded.
inline int heard(const std::vector<Tone>& tones, int frequency, Pit length) {
    return static_cast<int>(std::count_if(tones.begin(), tones.end(), [&](const Tone& t) {
        return t.frequency == frequency && t.end - t.start == length;
    }));
}

inline int beeps(const std::vector<Tone>& tones) {
    return heard(tones, 800, clock_tick * 4);
}
inline int error_buzzes(const std::vector<Tone>& tones) {
    return heard(tones, 37, clock_tick * 10);
}
inline int fanfares(const std::vector<Tone>& tones) {
    return heard(tones, 500, clock_tick) / 3;
}
// Tones of the chirps' length, whatever their frequency.
inline int chirp_tones(const std::vector<Tone>& tones) {
    return static_cast<int>(std::count_if(tones.begin(), tones.end(), [](const Tone& t) {
        return t.end - t.start == tick_fraction(19);
    }));
}
// One tone is the beep.
inline bool is_beep(const Tone& tone) {
    return tone.frequency == 800 && tone.end - tone.start == clock_tick * 4;
}

} // namespace gbw::test
