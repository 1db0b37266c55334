// SPDX-License-Identifier: MIT
#pragma once

#include "core/editor.hh"
#include "core/key_dispatch.hh"
#include "key_table.hh"
#include "opened_file.hh"

namespace gbw {

// The whole program on a machine: start-up, then the main key loop until the program ends.
// An opened file gives the file naming its prefix and suffix, and then the design.
void run_program(Editor& ed, const KeyTable& table = editor_key_table(),
                 const OpenedFile* opened = nullptr);

} // namespace gbw
