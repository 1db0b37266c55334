#pragma once

#include "core/key_table.hh"

namespace gbw {

// The complete key table of the main key loop.
const KeyTable& editor_key_table();

} // namespace gbw
