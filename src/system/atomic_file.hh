// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <set>
#include <span>
#include <string>

namespace gbw {

// The directories that took new names, each synced once when the work that named files there
// is done: a name that has appeared stays after a crash.
class DirectorySyncs {
  public:
    DirectorySyncs() = default;
    DirectorySyncs(const DirectorySyncs&) = delete;
    DirectorySyncs& operator=(const DirectorySyncs&) = delete;
    ~DirectorySyncs() { sync(); }

    void add(const std::string& directory) { directories_.insert(directory); }
    void sync();

  private:
    std::set<std::string> directories_;
};

// A file that gets its name only once it is whole and synced, replacing the file of that name
// at once or not at all. It is written as an unnamed file and linked into place; where the file
// system cannot make one (or /proc is missing), under a temporary name in the same directory,
// renamed into place. A file already there is replaced only when it is a regular file its owner
// may write; through a symbolic link the file it names is replaced, and the link stays. A
// temporary name stands only while it is needed (for an unnamed file that replaces another,
// from its link to its rename, as a link cannot replace), and remove_temporary_names takes it
// away.
class AtomicFile {
  public:
    AtomicFile() = default;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    AtomicFile(AtomicFile&& other) noexcept;
    AtomicFile& operator=(AtomicFile&& other) noexcept;
    // Drops a file not named yet; the old one stays.
    ~AtomicFile() { abandon(); }

    // Starts the file that is to be `path`; false, with error() set, when it cannot be made.
    bool open(const std::string& path);
    bool write(std::span<const std::uint8_t> bytes);
    // Syncs the file and gives it its name, adding its directory to `syncs`; on failure the
    // old file stays and nothing new is left.
    bool commit(DirectorySyncs& syncs);
    void abandon();

    // The system's error number of the step that failed.
    int error() const { return error_; }
    const std::string& path() const { return path_; }

  private:
    bool name_unnamed();
    bool rename_temporary();

    int descriptor_ = -1;
    std::string path_;      // the name the file gets
    std::string temporary_; // its name until then; empty while it has none
    bool replacing_ = false;
    bool failed_ = false;
    int error_ = 0;
};

// Removes the temporary names of files being written now. Async-signal-safe, for a handler of
// a signal that ends the program.
void remove_temporary_names();

} // namespace gbw
