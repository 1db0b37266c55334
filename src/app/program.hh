#pragma once

#include "core/editor.hh"

namespace gbw {

// The whole program on a machine: start-up, then the main key loop until the program ends.
void run_program(Editor& ed);

} // namespace gbw
