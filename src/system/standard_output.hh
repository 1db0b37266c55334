// SPDX-License-Identifier: MIT
#pragma once

namespace gbw {

// Whether the program's standard output is a terminal, not a file or a pipe.
bool standard_output_is_terminal();

} // namespace gbw
