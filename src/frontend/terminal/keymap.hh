#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <termkey.h>

#include "platform/pc_key.hh"

namespace gbw {

// The PC key that a key decoded by libtermkey stands for, with its Shift, Ctrl and Alt bits;
// empty for keys the PC keyboard has no code for.
std::optional<PcKey> pc_key(const TermKeyKey& key);

// The keys that a terminal's terminfo names but that come as one control code (Suspend for
// ^Z on the Linux console): the PC keyboard only has the codes, so they arrive as codes.
class ControlCodeKeys {
  public:
    ControlCodeKeys() = default;
    // Decodes every control code with `keys`, which must hold no input yet.
    explicit ControlCodeKeys(TermKey* keys);

    // The code that this key came as, when terminfo gave the code a name.
    std::optional<std::uint8_t> code_of(const TermKeyKey& key) const;

  private:
    struct Named {
        TermKeyType type;
        int code;
        std::uint8_t control_code;
    };
    std::vector<Named> named_;
};

// The PC key, with the named control codes taken as their codes.
std::optional<PcKey> pc_key(const TermKeyKey& key, const ControlCodeKeys& control_codes);

} // namespace gbw
