// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "atomic_file.hh"
#include "files.hh"

namespace gbw {

// Where a DOS-style name lives on this file system: a drive letter and colon, or a leading
// backslash, stand for the working directory; a backslash separates directories; a name that
// starts with "/" is absolute. Empty for a name that cannot be a file's path.
std::optional<std::string> host_path(std::string_view name);

// Files on the host's file system. A file is written as an AtomicFile: it gets its name only
// once it is complete and synced, and its directory is synced at once. Opening a name that
// does not exist takes a file of the same directory whose name differs only in case.
class DiskFiles : public Files {
  public:
    DiskFiles() = default;
    DiskFiles(const DiskFiles&) = delete;
    DiskFiles& operator=(const DiskFiles&) = delete;
    ~DiskFiles() override;

    std::optional<Handle> create(const std::string& name) override;
    bool write(Handle handle, std::span<const std::uint8_t> bytes) override;
    bool close_written(Handle handle) override;
    bool exists(const std::string& name) override;
    std::optional<Handle> open(const std::string& name) override;
    std::size_t read(Handle handle, std::span<std::uint8_t> bytes) override;
    void close(Handle handle) override;

  private:
    std::map<Handle, int> reading_; // descriptors
    std::map<Handle, AtomicFile> writing_;
    Handle next_ = 1;
};

} // namespace gbw
