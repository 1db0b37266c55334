// SPDX-License-Identifier: MIT
#include "file_identity.hh"

#include <sys/stat.h>

namespace gbw {

// Pairs the device and inode numbers that stat finds behind links; any stat failure gives none.
std::optional<FileIdentity> file_identity(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileIdentity(info.st_dev, info.st_ino);
}

} // namespace gbw
