#pragma once

#include <string>
#include <string_view>

namespace gbw {

// A terminfo string without its "$<...>" delays, which modern terminals do not need.
std::string without_padding(std::string_view capability);

// A string capability of the terminfo entry set up by ncurses, without its delays; empty when
// the terminal lacks it.
std::string capability(const char* name);
// The same with its one number parameter filled in.
std::string capability_with_number(const char* name, int n);

} // namespace gbw
