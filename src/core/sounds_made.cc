// SPDX-License-Identifier: MIT
#include "sounds_made.hh"

namespace gbw {

// Maps each named sound to its display word by a plain switch; both chirps share one word, and the
// final return covers values outside the enumerators.
std::string_view sound_word(Sound sound) {
    switch (sound) {
    case Sound::rising_chirp:
    case Sound::falling_chirp:
        return "chirp";
    case Sound::beep:
        return "beep";
    case Sound::error_buzz:
        return "buzz";
    case Sound::tick:
        return "tick";
    case Sound::success_fanfare:
        return "fanfare";
    case Sound::field_click:
        return "click";
    }
    return "";
}

} // namespace gbw
