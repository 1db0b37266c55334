#pragma once

#include <optional>

#include <termkey.h>

#include "platform/pc_key.hh"

namespace gbw {

// The PC key that a key decoded by libtermkey stands for, with its Shift, Ctrl and Alt bits;
// empty for keys the PC keyboard has no code for.
std::optional<PcKey> pc_key(const TermKeyKey& key);

} // namespace gbw
