// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <string_view>

#include "subcommand.hh"

namespace gbw {

int import_command(std::span<const std::string_view> args, CommandIo& io);
// Its row of the subcommand table.
extern const Subcommand import_subcommand;

} // namespace gbw
