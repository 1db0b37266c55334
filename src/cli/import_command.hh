#pragma once

#include <span>
#include <string_view>

#include "command_line.hh"

namespace gbw {

// glyphboardwright import IN -o OUT [--format FORMAT] [--columns 40|80] [--mono] [options]
int import_command(std::span<const std::string_view> args, CommandIo& io);

} // namespace gbw
