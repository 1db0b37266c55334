// SPDX-License-Identifier: MIT
#pragma once

#include "core/editor.hh"

namespace gbw {

// F4: copies the cursor row, characters and attributes, onto a row chosen with Up and Down.
void row_copy(Editor& ed);

} // namespace gbw
