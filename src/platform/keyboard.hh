// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include "key_text.hh"
#include "pc_key.hh"

namespace gbw {

// The keyboard buffer, the BIOS flag byte and the soft key texts of F1-F10.
class Keyboard {
  public:
    // A front end puts a pressed key at the end of the buffer.
    void press(PcKey key) { buffer_.push_back(key); }
    bool key_waiting() const { return !pending_.empty() || !buffer_.empty(); }

    // Never waits: the next key, with a non-empty soft key text typed in its place one
    // character a read; the flag byte's Shift, Ctrl and Alt bits become those of that key.
    KeyText read_key();

    // Takes a Ctrl-Break (the one-byte key 3) out of the buffer, if one is waiting there.
    bool take_break();

    void set_soft_key_text(int key_number, std::string text);
    // The empty text for a key outside F1-F10.
    const std::string& soft_key_text(int key_number) const;

    std::uint8_t flags() const { return flags_; }
    void set_flags(std::uint8_t flags) { flags_ = flags; }

  private:
    std::deque<PcKey> buffer_;
    std::string pending_;
    std::size_t pending_next_ = 0;
    std::array<std::string, 10> soft_keys_;
    std::uint8_t flags_ = key_flag::num_lock;
};

} // namespace gbw
