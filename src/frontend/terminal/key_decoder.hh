#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <termkey.h>

#include "keymap.hh"
#include "platform/pc_key.hh"

namespace gbw {

// Bytes read from the terminal on their way to PC keys, through libtermkey and the key map.
// libtermkey 0.22 reads past its tables on some control sequences that no key sends (CSI 1 SP F,
// CSI ; u, ...), so only CSI sequences of the form keys use reach it and the rest are dropped
// whole; the start of a sequence is held back until its final byte comes or settle() says the
// wait is over.
class KeyDecoder {
  public:
    // `keys`, started by `key_map`, stays the caller's; only its buffer is used.
    KeyDecoder(TermKey* keys, KeyMap& key_map)
        : keys_(keys), key_map_(key_map), utf8_(termkey_get_flags(keys) & TERMKEY_FLAG_UTF8) {}

    // Every key that the bytes complete is appended to `out`.
    void feed(std::string_view bytes, std::vector<PcKey>& out);
    // A lone Esc or the start of a sequence waits for the bytes that may follow.
    bool waiting() const { return !held_.empty() || pending_; }
    // The wait time has passed: what waits is taken as it stands.
    void settle(std::vector<PcKey>& out);

  private:
    void pass(std::string_view bytes, std::vector<PcKey>& out);
    void take(bool force, std::vector<PcKey>& out);
    void release(std::vector<PcKey>& out);

    TermKey* keys_;
    KeyMap& key_map_;
    bool utf8_;
    std::string held_;     // an escape sequence begun and not yet finished
    bool drop_ = false;    // it has an intermediate byte, or runs too long, and is dropped
    int continuation_ = 0; // UTF-8 continuation bytes still to come
    bool pending_ = false; // libtermkey waits for more of what it has
};

} // namespace gbw
