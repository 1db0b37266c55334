#pragma once

#include <span>
#include <string_view>

#include "command_line.hh"

namespace gbw {

// glyphboardwright text --font N|FILE[:N] [options] TEXT -o OUT
int text_command(std::span<const std::string_view> args, CommandIo& io);

} // namespace gbw
