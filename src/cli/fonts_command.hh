#pragma once

#include <span>
#include <string_view>

#include "command_line.hh"

namespace gbw {

// glyphboardwright fonts [FILE...]
int fonts_command(std::span<const std::string_view> args, CommandIo& io);

} // namespace gbw
