// SPDX-License-Identifier: MIT
#include "write_all.hh"

#include <cerrno>

#include <unistd.h>

namespace gbw {

// Repeats write on the unwritten rest, since one call may take only part of the bytes.
bool write_all(int descriptor, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(descriptor, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        // A write of 0 sets no errno itself.
        if (n == 0) errno = ENOSPC;
        if (n <= 0) return false;
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace gbw
