// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

#include "core/editor.hh"

namespace gbw {

// The widths of the dialogue's fields, and so the longest prefix and suffix.
inline constexpr std::size_t file_prefix_length = 20;
inline constexpr std::size_t file_suffix_length = 3;

// Ctrl-F6, and the last start-up step while the first-start flag is set (then without the
// confirmation key): asks for the file prefix and the file suffix on the cursor row.
void file_naming_dialogue(Editor& ed);

} // namespace gbw
