// SPDX-License-Identifier: MIT
#include "keyboard.hh"

#include <algorithm>

namespace gbw {

// Text still pending from a soft key goes first, before the buffer is looked at. With "LIST" on
// F1, the read that takes F1 returns L, the next three return I, S and T, and the fifth goes back
// to the buffer.
KeyText Keyboard::read_key() {
    if (pending_next_ < pending_.size())
        return KeyText::one_byte(static_cast<std::uint8_t>(pending_[pending_next_++]));
    pending_.clear();
    pending_next_ = 0;
    if (buffer_.empty()) return {};

    const PcKey key = buffer_.front();
    buffer_.pop_front();
    // Only the shift_state bits are replaced; the other bits of the flag byte stay as they were.
    flags_ = static_cast<std::uint8_t>((flags_ & ~key_flag::shift_state) |
                                       (key.shift & key_flag::shift_state));
    if (!key.extended) return KeyText::one_byte(key.code);
    if (key.code >= scan::f1 && key.code <= scan::f10) {
        const std::string& text = soft_keys_[key.code - scan::f1];
        if (!text.empty()) {
            pending_ = text;
            // The first character is returned right here, so the pending text continues from index
            // 1.
            pending_next_ = 1;
            return KeyText::one_byte(static_cast<std::uint8_t>(text[0]));
        }
    }
    return KeyText::extended(key.code);
}

bool Keyboard::take_break() {
    const auto it = std::find_if(buffer_.begin(), buffer_.end(), [](const PcKey& k) {
        return !k.extended && k.code == ascii::ctrl_c;
    });
    if (it == buffer_.end()) return false;
    // Only the first break goes; keys typed before and after it keep their order.
    buffer_.erase(it);
    return true;
}

const std::string& Keyboard::soft_key_text(int key_number) const {
    // Static, so that the returned reference stays valid after the call.
    static const std::string none;
    return key_number >= 1 && key_number <= 10 ? soft_keys_[key_number - 1] : none;
}

void Keyboard::set_soft_key_text(int key_number, std::string text) {
    if (key_number >= 1 && key_number <= 10) soft_keys_[key_number - 1] = std::move(text);
}

} // namespace gbw
