// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace gbw {

// What one keyboard read returns: nothing, one character, or character 0 and a scan code.
class KeyText {
  public:
    constexpr KeyText() = default;
    static constexpr KeyText one_byte(std::uint8_t code) { return KeyText{1, code}; }
    static constexpr KeyText extended(std::uint8_t scan) { return KeyText{2, scan}; }

    constexpr bool empty() const { return size_ == 0; }
    constexpr bool is_extended() const { return size_ == 2; }
    constexpr int size() const { return size_; }
    // The code of the last character: the character of a one-byte key, the scan code of an
    // extended one.
    constexpr std::uint8_t code() const { return code_; }

    friend constexpr bool operator==(const KeyText&, const KeyText&) = default;

  private:
    constexpr KeyText(std::uint8_t size, std::uint8_t code) : size_(size), code_(code) {}
    std::uint8_t size_ = 0;
    std::uint8_t code_ = 0;
};

} // namespace gbw
