// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/sounds_made.hh"

namespace gbw {

// Where no sound can play, the refusals (the error buzz and the beep) ring the terminal's bell
// instead, at most once for the keys typed together; the other sounds stay silent, so that
// silence after a save still means it worked. Where sound plays it never rings.
class TerminalBell {
  public:
    explicit TerminalBell(bool sound_plays) : sound_plays_(sound_plays) {}

    bool sound_plays() const { return sound_plays_; }
    // Appends `bell` to `out` when a refusal was made since the last call and the bell has not
    // rung since the last keys were typed.
    void ring_if_due(const SoundsMade& made, std::string_view bell, std::string& out);
    void keys_typed() { rung_ = false; }

  private:
    bool sound_plays_;
    bool rung_ = false;
    std::uint32_t refusals_seen_ = 0;
};

} // namespace gbw
