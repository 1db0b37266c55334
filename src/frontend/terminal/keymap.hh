// SPDX-License-Identifier: MIT
#pragma once

#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// A libtermkey instance, not yet started, that reads no terminfo entry itself: the key map
// gives it the key strings of the entry set up already. Input is given to it with
// termkey_push_bytes; the terminal's modes and its keypad mode are the caller's.
TermKey* new_termkey(int flags);

// The keys of one terminal, as libtermkey decodes them with its terminfo:
// - keys that terminfo gives as one control code (Suspend for ^Z on the Linux console) are
//   left unnamed, so that they type their codes as on the PC; Backspace and Delete keep
//   their names;
// - where terminfo calls ESC Tab Shift-Tab (TERM=linux), the Linux console sends it for
//   Shift-Tab and Alt-Tab alike, while other terminals under that TERM send it for Alt-Tab
//   and CSI Z for Shift-Tab. The console answers the question() as a VT102 (CSI ? 6 c); until
//   an answer says otherwise ESC Tab is Shift-Tab;
// - a key string that begins with an earlier one, or is the start of one, is left unnamed:
//   libtermkey cannot start with both.
class KeyMap {
  public:
    // Starts `keys`, made by new_termkey(), with the key strings of the terminfo entry set up
    // (set_up_terminfo), which this map reads; libtermkey adds the keys it knows without.
    // `keys` made for a terminal by name read its entry themselves.
    bool start(TermKey* keys);
    // What to ask the terminal once it is started; empty when nothing.
    std::string_view question() const;
    // The PC key for a key decoded by `keys`; the terminal's answer gives none.
    std::optional<PcKey> pc_key(TermKey* keys, const TermKeyKey& key);
    // The key strings of terminfo that libtermkey reads (the mouse's aside), sorted.
    const std::vector<std::string>& key_strings() const { return terminfo_.key_strings; }
    // Whether `bytes` are a key string of terminfo that libtermkey reads (the mouse's aside).
    bool key_string(std::string_view bytes) const;
    // Whether `bytes` are the start, or all, of one.
    bool key_string_start(std::string_view bytes) const;
    // Whether a key string of terminfo begins with `bytes` and goes on beyond them.
    bool longer_key_string(std::string_view bytes) const;
    // Quick answers before those: whether some key string ends with `c`, or has it before its
    // end.
    bool ends_key_string(char c) const { return last_bytes_[static_cast<unsigned char>(c)]; }
    bool inside_key_string(char c) const { return inner_bytes_[static_cast<unsigned char>(c)]; }

    // What the terminfo hook learns while libtermkey starts.
    struct Terminfo {
        bool escape_tab_named = false;
        std::vector<std::string> key_strings; // sorted
        std::string mouse;
    };

  private:
    Terminfo terminfo_;
    std::bitset<256> last_bytes_;
    std::bitset<256> inner_bytes_;
    bool escape_tab_is_shift_tab_ = true;
};

} // namespace gbw
