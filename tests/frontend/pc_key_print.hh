// SPDX-License-Identifier: MIT
#pragma once

#include <ostream>

#include "platform/pc_key.hh"

namespace gbw {

// Every test of this program that compares PcKeys includes this, so that all print alike.
inline std::ostream& operator<<(std::ostream& os, const PcKey& key) {
    return os << (key.extended ? "extended " : "one-byte ") << int(key.code) << " flags "
              << int(key.shift);
}

} // namespace gbw
