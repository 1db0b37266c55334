// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "formats/cell_look.hh"
#include "formats/text_page.hh"

namespace gbw {

// The video modes the program sets: colour text at 40 and 80 columns, a colour graphics mode
// (a reset step), and the monochrome text mode.
namespace video_mode {
inline constexpr int colour_40_columns = 0;
inline constexpr int colour_80_columns = 2;
inline constexpr int colour_graphics = 4;
inline constexpr int monochrome_text = 7;
// What the machine starts in.
inline constexpr int start_mode = colour_80_columns;

// Modes 0, 1, 4 and 5 are 40 columns wide; modes 4 and up are graphics on the colour adapter.
constexpr int colour_columns(int mode) {
    return (mode == 0 || mode == 1 || mode == 4 || mode == 5) ? 40 : 80;
}
constexpr bool colour_graphics_mode(int mode) {
    return mode >= colour_graphics;
}
} // namespace video_mode

// Display memory: 4 KiB on the monochrome adapter, 16 KiB on the colour one.
inline constexpr std::size_t monochrome_memory_size = 4096;
inline constexpr std::size_t colour_memory_size = 16384;

// One display adapter with its own memory. The page shown is the memory from offset 0,
// two bytes a cell, character first.
class Adapter {
  public:
    explicit Adapter(DisplayKind kind);

    DisplayKind kind() const { return kind_; }
    std::uint16_t segment() const { return display_segment(kind_); }
    int mode() const { return mode_; }
    // Columns of the text page: 80, or 40 in the colour adapter's modes 0 and 1.
    int columns() const { return columns_; }
    // The colour adapter in a graphics mode shows no text page.
    bool graphics() const {
        return kind_ == DisplayKind::colour && video_mode::colour_graphics_mode(mode_);
    }

    // Any mode fills the whole memory with blank cells; the monochrome adapter knows only
    // its 80x25 text mode (7) and lands there whatever it is asked for.
    void set_mode(int mode);

    std::span<std::uint8_t> memory() { return memory_; }
    std::span<const std::uint8_t> memory() const { return memory_; }

  private:
    DisplayKind kind_;
    std::vector<std::uint8_t> memory_;
    int mode_ = 0;
    int columns_ = 80;
};

} // namespace gbw
