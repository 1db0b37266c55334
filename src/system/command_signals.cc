// SPDX-License-Identifier: MIT
#include "command_signals.hh"

#include <csignal>

namespace gbw {

void set_command_signals() {
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_DFL);
}

} // namespace gbw
