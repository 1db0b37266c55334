// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <termkey.h>

#include "keymap.hh"
#include "platform/pc_key.hh"

namespace gbw {

// Bytes read from the terminal on their way to PC keys, through libtermkey and the key map.
// libtermkey 0.22 reads past its tables or its buffer on some control sequences that no key
// sends (CSI 1 SP F, CSI ; u, ...), and some of its faults show only after certain earlier
// input. So the decoder cuts the bytes into keys itself: only sequences of the forms keys use
// go on, each alone into libtermkey's empty buffer, which is emptied again before the next
// one; the rest are dropped whole. The start of a key is held back until the key is complete
// or settle() says the wait is over.
class KeyDecoder {
  public:
    // `keys`, started by `key_map`, stays the caller's; only its buffer is used.
    KeyDecoder(TermKey* keys, KeyMap& key_map)
        : keys_(keys), key_map_(key_map), utf8_(termkey_get_flags(keys) & TERMKEY_FLAG_UTF8) {}

    // Every key that the bytes complete is appended to `out`.
    void feed(std::string_view bytes, std::vector<PcKey>& out);
    // A lone Esc or the start of a key waits for the bytes that may follow.
    bool waiting() const { return state_ != State::ground; }
    // The wait time has passed: what waits is taken as it stands.
    void settle(std::vector<PcKey>& out);

  private:
    enum class State {
        ground,    // nothing held
        escape,    // an Esc, after the Alt prefix if any
        csi,       // a control sequence, up to its final byte
        ss3,       // a single shift, waiting for its one byte
        string,    // a device control or operating system command string
        character, // a UTF-8 character, waiting for its continuation bytes
        longer,    // a whole key that begins a longer key string of terminfo
    };

    void plain(char c, std::vector<PcKey>& out);
    void step(char c, std::vector<PcKey>& out);
    void begin(char c, std::vector<PcKey>& out);
    void complete(std::vector<PcKey>& out);
    enum class Match { start, whole, longer };
    bool terminfo_key(Match match) const;
    void drop(std::vector<PcKey>& out);
    void settle_once(std::vector<PcKey>& out);
    void key(std::string_view bytes, std::vector<PcKey>& out);
    void reset();
    std::string_view body() const { return std::string_view(held_).substr(prefix_); }

    TermKey* keys_;
    KeyMap& key_map_;
    bool utf8_;
    State state_ = State::ground;
    std::string held_;           // the key begun, from its Alt prefix on
    std::size_t prefix_ = 0;     // Escs at the start of held_ that only make the key an Alt key
    bool drop_ = false;          // the sequence has an intermediate byte, or runs too long
    int continuation_ = 0;       // UTF-8 continuation bytes still to come
    bool string_escape_ = false; // the string's last byte was an Esc
    bool string_empty_ = true;   // nothing followed the string's introducer yet
};

} // namespace gbw
