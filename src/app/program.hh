#pragma once

#include "core/editor.hh"
#include "core/key_dispatch.hh"
#include "key_table.hh"

namespace gbw {

// The whole program on a machine: start-up, then the main key loop until the program ends.
void run_program(Editor& ed, const KeyTable& table = editor_key_table());

} // namespace gbw
