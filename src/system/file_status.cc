// SPDX-License-Identifier: MIT
#include "file_status.hh"

#include <algorithm>
#include <cerrno>
#include <climits>

#include <dirent.h>

#include <sys/stat.h>
#include <unistd.h>

namespace gbw {

// Answers questions about paths and folders straight from the system, keeping nothing between
// calls. Failures come back in the result: a kind with its errno value, an empty string, an errno
// value or an empty list. Both file_status and regular_files_in follow links, so a link to a
// regular file counts as one.
FileStatus file_status(const std::string& path) {
    struct stat st {};
    FileStatus status;
    if (::stat(path.c_str(), &st) != 0) {
        // ENOENT, which a dangling link gives too, leaves the default kind, missing.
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
    // Starts at 1 to pass over a leading slash. "/a/b" makes "/a" and then, with slash at npos,
    // the whole "/a/b".
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (!folder.empty() && ::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) return errno;
        if (slash == std::string::npos) return 0;
    }
}

std::vector<std::string> regular_files_in(const std::string& folder,
                                          const std::function<bool(std::string_view)>& keep) {
    std::vector<std::string> names;
    DIR* const listing = ::opendir(folder.c_str());
    if (listing == nullptr) return names;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (!keep(name)) continue;
        struct stat st {};
        // The entry's type saves a stat for plain files; links, and file systems that report no
        // type, need one.
        if (entry->d_type == DT_REG ||
            ((entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) &&
             ::fstatat(::dirfd(listing), entry->d_name, &st, 0) == 0 && S_ISREG(st.st_mode)))
            names.emplace_back(name);
    }
    ::closedir(listing);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace gbw
