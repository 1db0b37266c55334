// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace gbw {

// Where a rescue file went: its number (0 when none could be written), and whether the start
// directory could not take it, so it went to the home directory.
struct RescueFile {
    int number = 0;
    bool in_fallback = false;
};

// How a rescue file is made whole before it gets its name: as an unnamed file linked into
// place, or, where the file system cannot make one, under a temporary name renamed into place.
enum class RescueWriting { unnamed_file, temporary_name };

// The directory the program started in, where an unplanned end leaves the design as
// RESCUE1.HLP, RESCUE2.HLP, ..., or $HOME when the start directory cannot take it. Both are held
// open from the start, so a later change of directory does not matter. Writing and naming use
// async-signal-safe calls only.
class RescueDirectory {
  public:
    explicit RescueDirectory(RescueWriting writing = RescueWriting::unnamed_file);
    RescueDirectory(const RescueDirectory&) = delete;
    RescueDirectory& operator=(const RescueDirectory&) = delete;
    ~RescueDirectory();

    // Writes `bytes` under the first free name, never over a file. The name only ever holds the
    // whole file: a write that fails, or is cut short even by SIGKILL, leaves no name.
    RescueFile write(std::span<const std::uint8_t> bytes) const;

    // The full path of rescue file `file`, cut to `capacity`; its length.
    std::size_t path(RescueFile file, char* out, std::size_t capacity) const;
    // The start directory's (or the fallback's) full path as it is now, cut to `capacity`; its
    // length.
    std::size_t directory(bool fallback, char* out, std::size_t capacity) const;
    bool has_fallback() const { return home_.descriptor >= 0; }

  private:
    struct Place {
        int descriptor = -1;
        char path[4096] = {};
    };
    int write(const Place& place, std::span<const std::uint8_t> bytes) const;

    RescueWriting writing_;
    Place start_;
    Place home_;
};

} // namespace gbw
