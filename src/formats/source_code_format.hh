// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "screen.hh"

namespace gbw {

// Screens as source code for the programs that show them. Each holds exactly the cells,
// character and attribute, row by row, as display memory holds them; `name` must be an
// identifier (is_identifier).

// `const unsigned char NAME[SIZE] = {...};`, one line per row.
std::string encode_c(const Screen& screen, std::string_view name);
// The same as `static const` inside an include guard, so that several units may include it.
std::string encode_c_header(const Screen& screen, std::string_view name);
// `NAME:` and one `db` line per row, for nasm: `nasm -f bin` of it alone gives the cells.
std::string encode_assembly(const Screen& screen, std::string_view name);
// A program for the PC's BASIC, lines numbered from 60000 so that it can be merged into
// another: sets the text mode of the screen's width, puts the cells into display memory at
// the screen's segment from DATA lines, and ends. CR LF line ends, as the PC's BASIC saves.
std::string encode_basic(const Screen& screen, std::string_view name);

} // namespace gbw
