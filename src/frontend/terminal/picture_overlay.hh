// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/cell_look.hh"
#include "formats/terminal_picture.hh"
#include "platform/machine.hh"

namespace gbw {

// Draws a screen's cells (25 rows of `columns`) as the protocol carries a picture: a sixel
// image, or a PNG; false when it cannot.
using PictureDrawer =
    std::function<bool(std::span<const std::uint8_t> cells, int columns, DisplayKind display,
                       PictureProtocol protocol, std::vector<std::uint8_t>& picture)>;

// The active page as a picture over the terminal's screen, from its top-left cell.
class PictureOverlay {
  public:
    void set_drawer(PictureDrawer drawer) { drawer_ = std::move(drawer); }

    // What shows the page's picture; empty where the terminal shows no pictures, the page is
    // no text or the picture is larger than the window. The first call asks the terminal on
    // in_fd and out_fd (in raw mode), and gives back in `typed` the keys typed meanwhile.
    std::string picture_of(const Machine& machine, int in_fd, int out_fd, std::string& typed);
    // What takes the picture away before the screen is painted again.
    std::string_view removal() const;

    // What the terminal sent, without the answers that came after the wait for them ended,
    // for a while after it: the keys alone. Once the last answer comes, the answers decide
    // the next picture's protocol.
    bool awaits_late_answers(std::chrono::steady_clock::time_point now) const {
        return late_until_ && now < *late_until_;
    }
    std::string keys_among_late_answers(std::string_view read);

  private:
    PictureDrawer drawer_;
    // Until when answers may still come; none when they all came.
    std::optional<std::chrono::steady_clock::time_point> late_until_;
    std::string unfinished_; // an answer cut short at the end of a read
    std::string heard_;      // all that was read while answers were awaited
    int terminal_fd_ = -1;
    std::optional<TerminalPictures> terminal_;
    std::vector<std::uint8_t> picture_;
};

} // namespace gbw
