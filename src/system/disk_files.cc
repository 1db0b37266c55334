// SPDX-License-Identifier: MIT
#include "disk_files.hh"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "file_status.hh"
#include "formats/ascii_text.hh"
#include "path_name.hh"

namespace gbw {

namespace {

// Turns the program's DOS-style names into host paths and keeps the open files behind integer
// handles. The names given to create, exists and open all pass through host_path, but only open
// falls back to a match that ignores case. Reads go to a descriptor in reading_, writes to an
// AtomicFile in writing_; both maps take their handles from one counter, so a handle stands in at
// most one of them. A created file gets its name in close_written, while close drops it.
bool is_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The path itself when it names a file, otherwise the first file of its directory, in
// name order, whose name matches when case is ignored.
std::optional<std::string> existing_path(const std::string& path) {
    if (file_status(path).kind == FileKind::regular) return path;
    const std::string directory = folder_of(path);
    const std::string_view base = file_name_of(path);
    const std::vector<std::string> names = regular_files_in(
        directory, [base](std::string_view name) { return same_ignoring_case(name, base); });
    if (names.empty()) return std::nullopt;
    // A match in "." is given back bare, without "./" before it.
    return directory == "." ? names.front() : joined(directory, names.front());
}

} // namespace

std::optional<std::string> host_path(std::string_view name) {
    // A NUL inside the name would end the path early in the system calls, which would then act on
    // another file.
    if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
    bool below_working_directory = name.front() == '\\';
    if (name.size() >= 2 && is_letter(name[0]) && name[1] == ':') {
        name.remove_prefix(2);
        below_working_directory = true;
    }
    std::string path(name);
    for (char& c : path)
        if (c == '\\') c = '/';
    // "A:\SCREENS\Z7.HLP" is "/SCREENS/Z7.HLP" by now and becomes "SCREENS/Z7.HLP". For slashes
    // alone the search gives npos, so the whole path is erased and refused below.
    if (below_working_directory) path.erase(0, path.find_first_not_of('/'));
    if (path.empty() || path.back() == '/') return std::nullopt;
    return path;
}

DiskFiles::~DiskFiles() {
    // Files still in writing_ need no step here: their own destructors drop them unnamed.
    for (const auto& [handle, descriptor] : reading_)
        ::close(descriptor);
}

std::optional<Files::Handle> DiskFiles::create(const std::string& name) {
    const auto path = host_path(name);
    if (!path) return std::nullopt;
    AtomicFile file;
    if (!file.open(*path)) return std::nullopt;
    writing_.emplace(next_, std::move(file));
    return next_++;
}

bool DiskFiles::write(Handle handle, std::span<const std::uint8_t> bytes) {
    const auto it = writing_.find(handle);
    if (it == writing_.end()) return false;
    return it->second.write(bytes);
}

bool DiskFiles::close_written(Handle handle) {
    const auto it = writing_.find(handle);
    if (it == writing_.end()) return false;
    // Taken out of the map first, so the handle is spent whether or not the commit succeeds.
    AtomicFile file = std::move(it->second);
    writing_.erase(it);
    // One save a command: its directory is synced with it.
    DirectorySyncs syncs;
    return file.commit(syncs);
}

bool DiskFiles::exists(const std::string& name) {
    const auto path = host_path(name);
    struct stat info {};
    // lstat does not follow links, so a dangling one exists too.
    return path && ::lstat(path->c_str(), &info) == 0;
}

std::optional<Files::Handle> DiskFiles::open(const std::string& name) {
    const auto wanted = host_path(name);
    if (!wanted) return std::nullopt;
    const auto path = existing_path(*wanted);
    if (!path) return std::nullopt;
    const int descriptor = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    struct stat info {};
    // Asked of the descriptor, as the name may have come to stand for something else since
    // existing_path looked.
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(descriptor);
        return std::nullopt;
    }
    reading_[next_] = descriptor;
    return next_++;
}

std::size_t DiskFiles::read(Handle handle, std::span<std::uint8_t> bytes) {
    const auto it = reading_.find(handle);
    if (it == reading_.end()) return 0;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(it->second, bytes.data() + done, bytes.size() - done);
        // An interrupted read is tried again, and a short one goes round for the rest; only the
        // end or an error stops the loop.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

void DiskFiles::close(Handle handle) {
    if (const auto it = reading_.find(handle); it != reading_.end()) {
        ::close(it->second);
        reading_.erase(it);
    }
    writing_.erase(handle);
}

} // namespace gbw
