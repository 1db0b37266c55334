// SPDX-License-Identifier: MIT
#include "file_status.hh"

#include <cerrno>
#include <climits>

#include <sys/stat.h>
#include <unistd.h>

namespace gbw {

FileStatus file_status(const std::string& path) {
    struct stat st {};
    FileStatus status;
    if (::stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) {
            status.kind = FileKind::unknown;
            status.error = errno;
        }
        return status;
    }
    status.kind = S_ISREG(st.st_mode)   ? FileKind::regular
                  : S_ISDIR(st.st_mode) ? FileKind::directory
                                        : FileKind::other;
    status.owner_writable = (st.st_mode & S_IWUSR) != 0;
    status.changed = st.st_mtim.tv_sec;
    return status;
}

std::string absolute_path(const std::string& path) {
    if (!path.empty() && path.front() == '/') return path;
    char here[PATH_MAX];
    if (::getcwd(here, sizeof here) == nullptr) return {};
    std::string absolute = here;
    if (absolute.back() != '/') absolute += '/';
    return absolute += path;
}

int make_folders(const std::string& path) {
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (!folder.empty() && ::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) return errno;
        if (slash == std::string::npos) return 0;
    }
}

} // namespace gbw
