// SPDX-License-Identifier: MIT
#include "read_all.hh"

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gbw {

// Reads a descriptor or a named file into memory up to a limit. Regular files go straight into a
// buffer sized from fstat, and anything else, such as a pipe, is gathered in chunks. Both ways end
// in whole, too_large or failed.
ReadOutcome read_all(int descriptor, std::vector<std::uint8_t>& bytes, std::size_t limit) {
    bytes.clear();
    struct stat status {};
    // A limit of SIZE_MAX takes the chunked way, as limit + 1 would wrap to 0.
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && limit < SIZE_MAX) {
        // A file is read straight into a buffer of its size and a byte more, which shows it
        // has grown since; the buffer grows to at most a byte over the limit.
        bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(
                         static_cast<std::uintmax_t>(status.st_size), limit)) +
                     1);
        std::size_t have = 0;
        for (;;) {
            // With a limit of 100, a 40-byte file gets 41 bytes, and the spare one lets the next
            // read report the end. If the file grows and fills them, the buffer becomes 82, then
            // 101; filling 101 proves it too large.
            if (have == bytes.size()) {
                if (have > limit) return ReadOutcome::too_large;
                bytes.resize(std::min(2 * have, limit + 1));
            }
            const ssize_t n = ::read(descriptor, bytes.data() + have, bytes.size() - have);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // Drops the unfilled tail, so bytes holds only what was read.
                bytes.resize(have);
                return n == 0 ? ReadOutcome::whole : ReadOutcome::failed;
            }
            have += static_cast<std::size_t>(n);
        }
    }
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
