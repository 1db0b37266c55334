// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "time.hh"

namespace gbw {

// What a front end gives the machine: its clock and the only two places where the program blocks.
class Host {
  public:
    virtual ~Host() = default;

    // Time since the machine started.
    virtual Pit now() = 0;

    // The program polled the keyboard and found nothing: block until a key may have arrived.
    virtual void wait_for_input() = 0;

    // The display as it stands now, before work that can wait until after the answer is seen;
    // the waits show it too.
    virtual void show_display() {}

    // Text for the clipboard of the system the program runs on, UTF-8; a host without one
    // drops it.
    virtual void hand_to_clipboard(std::string_view /*text*/) {}

    // The active page drawn as the display draws it, over what the front end shows, until
    // end_picture(); false where it shows no pictures.
    virtual bool show_picture() { return false; }
    // The picture goes and the whole display is shown again.
    virtual void end_picture() {}

    // The speaker is busy until `until`: block until then, or earlier when a key arrives.
    virtual void wait_until(Pit until) = 0;
};

} // namespace gbw
