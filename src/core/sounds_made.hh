// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace gbw {

// The speaker's named sounds.
enum class Sound : std::uint8_t {
    rising_chirp,
    falling_chirp,
    beep,
    error_buzz,
    tick,
    success_fanfare,
    field_click,
};
inline constexpr int sound_kinds = 7;

// The short word a sound goes by where it is named to the user.
std::string_view sound_word(Sound sound);

// Which sounds the editor has made, each counted, and the last: a front end reads it to show
// or ring what the speaker would play.
struct SoundsMade {
    std::array<std::uint32_t, sound_kinds> count{};
    std::optional<Sound> last;

    void note(Sound sound) {
        ++count[static_cast<int>(sound)];
        last = sound;
    }
    std::uint32_t of(Sound sound) const { return count[static_cast<int>(sound)]; }
    std::uint32_t total() const {
        std::uint32_t sum = 0;
        for (const std::uint32_t n : count)
            sum += n;
        return sum;
    }
};

} // namespace gbw
