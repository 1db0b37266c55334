#pragma once

#include <span>
#include <string_view>

#include "command_line.hh"

namespace gbw {

// glyphboardwright export FILE... [-o OUT | --dir DIR] [--format FORMAT] [options]
int export_command(std::span<const std::string_view> args, CommandIo& io);

} // namespace gbw
