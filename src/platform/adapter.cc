// SPDX-License-Identifier: MIT
#include "adapter.hh"

#include <algorithm>

namespace gbw {

Adapter::Adapter(DisplayKind kind)
    : kind_(kind),
      memory_(kind == DisplayKind::monochrome ? monochrome_memory_size : colour_memory_size) {
    // Runs after memory_ has its size, since set_mode fills exactly the bytes that are there.
    set_mode(kind == DisplayKind::monochrome ? video_mode::monochrome_text
                                             : video_mode::start_mode);
}

void Adapter::set_mode(int mode) {
    if (kind_ == DisplayKind::monochrome) {
        mode_ = video_mode::monochrome_text;
        columns_ = 80;
    } else {
        mode_ = mode;
        columns_ = video_mode::colour_columns(mode);
    }
    // Steps a cell at a time, character then attribute; both memory sizes are even, so i + 1 stays
    // inside.
    for (std::size_t i = 0; i < memory_.size(); i += 2) {
        memory_[i] = blank_character;
        memory_[i + 1] = blank_attribute;
    }
}

} // namespace gbw
