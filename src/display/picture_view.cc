// SPDX-License-Identifier: MIT
#include "picture_view.hh"

#include "core/key_loop.hh"
#include "prompt/sounds.hh"

namespace gbw {

// Holds the picture up for one key and then ends it; a refused picture only buzzes.
void show_picture(Editor& ed) {
    if (!ed.machine.show_picture()) {
        error_buzz(ed);
        return;
    }
    wait_key(ed);
    ed.machine.end_picture();
}

} // namespace gbw
