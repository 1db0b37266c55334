// SPDX-License-Identifier: MIT
#pragma once

#include "core/editor.hh"

namespace gbw {

// F3: centres the text of the cursor row between column 1 and its last usable column and puts
// the cursor in column 1; a row without text is left alone.
void centre_row(Editor& ed);

} // namespace gbw
