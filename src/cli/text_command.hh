// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <string_view>

#include "subcommand.hh"

namespace gbw {

int text_command(std::span<const std::string_view> args, CommandIo& io);
// Its row of the subcommand table.
extern const Subcommand text_subcommand;

} // namespace gbw
