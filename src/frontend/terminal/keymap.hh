#pragma once

#include <optional>

#include <termkey.h>

#include "platform/pc_key.hh"

namespace gbw {

// The PC key that a key decoded by libtermkey stands for, with its Shift, Ctrl and Alt bits;
// empty for keys the PC keyboard has no code for.
std::optional<PcKey> pc_key(const TermKeyKey& key);

// Makes libtermkey leave unnamed the keys that terminfo gives as one control code (Suspend
// for ^Z on the Linux console), so that they type their codes as on the PC; Backspace and
// Delete keep their names. For a TermKey made with TERMKEY_FLAG_NOSTART, before it starts.
void keep_control_codes(TermKey* keys);

} // namespace gbw
