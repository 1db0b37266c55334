// SPDX-License-Identifier: MIT
#include "terminal_bell.hh"

namespace gbw {

// Compares the count of refusals with the last one seen and notes it before deciding on the bell,
// so a refusal passed over is not rung later.
void TerminalBell::ring_if_due(const SoundsMade& made, std::string_view bell, std::string& out) {
    const std::uint32_t refusals = made.of(Sound::error_buzz) + made.of(Sound::beep);
    if (refusals == refusals_seen_) return;
    refusals_seen_ = refusals;
    if (sound_plays_ || rung_) return;
    out += bell;
    rung_ = true;
}

} // namespace gbw
