#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace gbw {

// The directory the program started in, where an unplanned end leaves the design as
// RESCUE1.HLP, RESCUE2.HLP, ... Held open from the start, so a later change of directory does
// not matter. Writing and naming use async-signal-safe calls only.
class RescueDirectory {
  public:
    RescueDirectory();
    RescueDirectory(const RescueDirectory&) = delete;
    RescueDirectory& operator=(const RescueDirectory&) = delete;
    ~RescueDirectory();

    // Writes `bytes` under the first free name, never over a file, and returns its number; 0
    // when nothing could be written (and nothing is left).
    int write(std::span<const std::uint8_t> bytes) const;

    // The full path of rescue file `number`, cut to `capacity`; its length.
    std::size_t path(int number, char* out, std::size_t capacity) const;

    // The directory's full path as it is now, cut to `capacity`; its length.
    std::size_t directory(char* out, std::size_t capacity) const;

  private:
    int descriptor_ = -1;
    char directory_[4096] = {};
};

} // namespace gbw
