// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace gbw {

// Letters, digits and underscores, not starting with a digit, and no keyword of C or C++:
// a name C and nasm both take.
bool is_identifier(std::string_view text);

// A file's base name made an identifier: every other character becomes an underscore, a
// leading digit gets one before it and a keyword one after it.
std::string identifier_from(std::string_view base_name);

} // namespace gbw
