// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace gbw {

// Files by the program's DOS-style names ("A:\SCREENS\Z7.HLP"); each store decides where such a
// name lives. Every operation reports plain success or failure.
class Files {
  public:
    using Handle = int;
    virtual ~Files() = default;

    // A new file to be written under `name`. It replaces a file of that name only when
    // close_written succeeds; until then the old one stays as it was.
    virtual std::optional<Handle> create(const std::string& name) = 0;
    virtual bool write(Handle handle, std::span<const std::uint8_t> bytes) = 0;
    // Finishes a created file; on failure nothing of it is left behind.
    virtual bool close_written(Handle handle) = 0;

    // Whether anything (a file, a directory, a link) is where create would put `name`.
    virtual bool exists(const std::string& name) = 0;
    virtual std::optional<Handle> open(const std::string& name) = 0;
    // Reads up to bytes.size() bytes; fewer only at the end of the file or on a read error.
    virtual std::size_t read(Handle handle, std::span<std::uint8_t> bytes) = 0;
    // Ends a read; a created file closed this way is dropped and the old one stays.
    virtual void close(Handle handle) = 0;
};

} // namespace gbw
