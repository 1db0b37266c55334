// SPDX-License-Identifier: MIT
#include "standard_output.hh"

#include <unistd.h>

namespace gbw {

bool standard_output_is_terminal() {
    return ::isatty(STDOUT_FILENO) == 1;
}

} // namespace gbw
