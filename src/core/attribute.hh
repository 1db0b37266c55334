// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

namespace gbw {

// A foreground 0-31 (16 and above blinking) and a background 0-7; a pair decomposed from a
// blinking byte carries background + 8.
struct ColourPair {
    int foreground = 7;
    int background = 0;
    friend constexpr bool operator==(const ColourPair&, const ColourPair&) = default;
};

constexpr std::uint8_t compose_attribute(int foreground, int background) {
    int byte = 16 * (background % 8) + foreground % 16;
    if (foreground >= 16) byte += 128;
    return static_cast<std::uint8_t>(byte);
}

constexpr ColourPair decompose_attribute(std::uint8_t attribute) {
    int foreground = attribute % 16;
    const int background = attribute / 16;
    if (attribute > 127) foreground += 16;
    return {foreground, background};
}

// The ten stored pairs that Alt-F1 to Alt-F10 select, numbered 1 to 10.
class AttributeTable {
  public:
    // Sets every entry to its start value.
    void load();
    // Entries outside 1-10 read as entry 1 and are never written.
    ColourPair entry(int n) const { return valid(n) ? entries_[n - 1] : entries_[0]; }
    void set_foreground(int n, int foreground) {
        if (valid(n)) entries_[n - 1].foreground = foreground;
    }
    void set_background(int n, int background) {
        if (valid(n)) entries_[n - 1].background = background;
    }

  private:
    static constexpr bool valid(int n) { return n >= 1 && n <= 10; }
    std::array<ColourPair, 10> entries_{};
};

} // namespace gbw
