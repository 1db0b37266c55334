// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace gbw {

// The terminal's terminfo entry, read by ncurses' libtinfo. Only this file's .cc includes its
// header, whose macros take the capabilities' long names.

// Reads the entry of `term` (null: $TERM) for the terminal on `fd`; false when there is none.
bool set_up_terminfo(const char* term, int fd);
// Forgets the entry read last.
void release_terminfo();

// A terminfo string without its "$<...>" delays, which modern terminals do not need.
std::string without_padding(std::string_view capability);

// A string capability of the entry set up, without its delays; empty when the terminal lacks
// it.
std::string capability(const char* name);
// The same with its one number parameter filled in.
std::string capability_with_number(const char* name, int n);
// A string capability given as `text`, with two number parameters filled in.
std::string with_numbers(const std::string& text, int first, int second);
bool flag_capability(const char* name);
// The capability name of the key whose terminfo variable is `variable` ("khome" for
// "key_home"); null when there is no such key.
const char* key_capability_name(std::string_view variable);
// The key string of the entry set up whose terminfo variable is `variable` ("key_home",
// "key_f13"); null when the entry lacks it or there is no such key.
const char* key_string_of(const char* variable);
// -1 when the terminal does not have it.
int number_capability(const char* name);

} // namespace gbw
