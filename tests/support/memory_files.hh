// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "system/files.hh"

namespace gbw::test {

// Files held in memory under their exact names, with writes that can be made to fail.
class MemoryFiles : public Files {
  public:
    std::optional<Handle> create(const std::string& name) override;
    bool write(Handle handle, std::span<const std::uint8_t> bytes) override;
    bool close_written(Handle handle) override;
    bool exists(const std::string& name) override { return stored.count(name) != 0; }
    std::optional<Handle> open(const std::string& name) override;
    std::size_t read(Handle handle, std::span<std::uint8_t> bytes) override;
    void close(Handle handle) override;

    // From now on created files take this many more bytes; the write that goes past stores
    // its first part and fails, as on a full disk.
    void fail_writes_after(std::size_t bytes) { write_budget_ = bytes; }
    // The next close_written fails, as a flush that does not reach the disk.
    void fail_next_close() { fail_close_ = true; }

    // Finished files by name.
    std::map<std::string, std::vector<std::uint8_t>> stored;
    // Files created or opened and not yet closed.
    std::size_t open_count() const { return open_.size(); }

  private:
    struct OpenFile {
        std::string name;
        bool written = false;
        std::vector<std::uint8_t> bytes;
        std::size_t position = 0; // of a read
        bool failed = false;
    };
    std::map<Handle, OpenFile> open_;
    Handle next_ = 1;
    std::optional<std::size_t> write_budget_;
    bool fail_close_ = false;
};

} // namespace gbw::test
