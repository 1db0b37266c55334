// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gbw {

enum class FileKind { missing, regular, directory, other, unknown };

// What a path names, a symbolic link followed.
struct FileStatus {
    FileKind kind = FileKind::missing;
    // Why the kind is unknown: an errno value (permission denied, a file where a folder was
    // expected, ...).
    int error = 0;
    bool owner_writable = false;
    // When its content last changed, in seconds since 1970 (UTC).
    std::int64_t changed = 0;

    bool exists() const {
        return kind == FileKind::regular || kind == FileKind::directory || kind == FileKind::other;
    }
};

FileStatus file_status(const std::string& path);

// The path from the root: relative paths are taken from the working directory; empty when
// that cannot be known.
std::string absolute_path(const std::string& path);

// Makes the folder and the folders above it that are missing; 0, or the errno value of the
// first that could not be made.
int make_folders(const std::string& path);

// The names of the folder's regular files (a link counting as what it leads to) that `keep`
// takes, in name order; none when the folder cannot be read.
std::vector<std::string> regular_files_in(const std::string& folder,
                                          const std::function<bool(std::string_view)>& keep);

} // namespace gbw
