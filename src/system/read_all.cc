// SPDX-License-Identifier: MIT
#include "read_all.hh"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace gbw {

ReadOutcome read_all(int descriptor, std::vector<std::uint8_t>& bytes, std::size_t limit) {
    bytes.clear();
    std::uint8_t buffer[65536];
    for (;;) {
        const ssize_t n = ::read(descriptor, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return ReadOutcome::failed;
        if (n == 0) return ReadOutcome::whole;
        bytes.insert(bytes.end(), buffer, buffer + n);
        if (bytes.size() > limit) return ReadOutcome::too_large;
    }
}

ReadOutcome read_file(const std::string& path, std::vector<std::uint8_t>& bytes,
                      std::size_t limit) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        bytes.clear();
        return ReadOutcome::failed;
    }
    const ReadOutcome outcome = read_all(descriptor, bytes, limit);
    ::close(descriptor);
    return outcome;
}

} // namespace gbw
