#pragma once

#include <span>
#include <string_view>

#include "command_line.hh"

namespace gbw {

// glyphboardwright show FILE... [--columns 40|80]
int show_command(std::span<const std::string_view> args, CommandIo& io);

} // namespace gbw
