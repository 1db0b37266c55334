// SPDX-License-Identifier: MIT
#pragma once

namespace gbw {

// The descriptors every process starts with.
inline constexpr int standard_input = 0;
inline constexpr int standard_output = 1;
inline constexpr int standard_error = 2;

// Whether the program's standard output is a terminal, not a file or a pipe.
bool standard_output_is_terminal();

} // namespace gbw
