#pragma once

#include <optional>

#include <termkey.h>

#include "platform/pc_key.hh"

namespace gbw {

// The PC key that a key decoded by libtermkey stands for, with its Shift, Ctrl and Alt bits;
// empty for keys the PC keyboard has no code for.
std::optional<PcKey> pc_key(const TermKeyKey& key);

// The next key libtermkey has decoded; forced, a pending Esc or cut sequence is taken as it
// stands. `key` is always left readable: some sequences ("CSI < P") come back as a key of no
// known type, which is made an unknown CSI sequence.
TermKeyResult next_key(TermKey* keys, bool force, TermKeyKey& key);

} // namespace gbw
