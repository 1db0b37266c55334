#pragma once

#include <cstdio>
#include <map>
#include <string>

#include "files.hh"

namespace gbw {

// Files on the host's file system.
class DiskFiles : public Files {
  public:
    ~DiskFiles() override;

    std::optional<Handle> create(const std::string& name) override;
    bool write(Handle handle, std::span<const std::uint8_t> bytes) override;
    bool close_written(Handle handle) override;
    std::optional<Handle> open(const std::string& name) override;
    std::size_t read(Handle handle, std::span<std::uint8_t> bytes) override;
    void close(Handle handle) override;

  private:
    struct OpenFile {
        std::FILE* file = nullptr;
        std::string name;      // the name the file gets
        std::string temporary; // where it is written until then; empty for a read
        bool failed = false;
    };
    std::map<Handle, OpenFile> open_;
    Handle next_ = 1;
};

} // namespace gbw
