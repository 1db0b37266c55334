#pragma once

#include <span>
#include <string_view>

#include "command_line.hh"

namespace gbw {

// glyphboardwright chars: the 256 characters of code page 437 with their codes.
int chars_command(std::span<const std::string_view> args, CommandIo& io);

} // namespace gbw
