// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "formats/screen_file_format.hh"

namespace gbw {

// What the program leaves behind when it ends unplanned: the page image of one display,
// unless it is empty or as it was when last saved, loaded or when the design began. Allocates
// nothing, so a crash handler may ask it.
class UnsavedDesign {
  public:
    // The page is safe as it is: just saved, loaded, or the design has just begun.
    void keep(std::uint16_t segment, ScreenImage page);
    // The design as Ctrl-Break found it, before "*Break*" and the program end changed the page.
    void freeze(std::uint16_t segment, ScreenImage page);
    bool frozen() const { return frozen_; }
    // The page as last kept; none before the design began.
    std::optional<ScreenImage> kept() const {
        return begun_ ? std::optional<ScreenImage>(ScreenImage(kept_)) : std::nullopt;
    }

    // The screen file to leave behind for `page` (or the frozen one); false when nothing is
    // worth it.
    bool file(std::uint16_t segment, ScreenImage page, ScreenFileBytes& out) const;

  private:
    using Image = std::array<std::uint8_t, screen_image_length>;

    Image kept_{};
    std::uint16_t kept_segment_ = 0;
    bool begun_ = false;
    Image frozen_page_{};
    std::uint16_t frozen_segment_ = 0;
    bool frozen_ = false;
};

} // namespace gbw
