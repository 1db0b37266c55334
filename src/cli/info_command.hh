#pragma once

#include <span>
#include <string_view>

#include "command_line.hh"

namespace gbw {

// glyphboardwright info FILE... [--columns 40|80]
int info_command(std::span<const std::string_view> args, CommandIo& io);

} // namespace gbw
