#pragma once

#include "core/editor.hh"

namespace gbw {

// Ctrl-F6, and the last start-up step while the first-start flag is set (then without the
// confirmation key): asks for the file prefix and the file suffix on the cursor row.
void file_naming_dialogue(Editor& ed);

} // namespace gbw
