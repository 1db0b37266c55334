// SPDX-License-Identifier: MIT
#include "disk_files.hh"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "formats/ascii_text.hh"
#include "write_all.hh"

namespace gbw {

namespace fs = std::filesystem;

namespace {

bool is_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
    return true;
}

std::string directory_of(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string base_name_of(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path itself when it names a file, otherwise the first file of its directory, in
// name order, whose name matches when case is ignored.
std::optional<std::string> existing_path(const std::string& path) {
    std::error_code error;
    if (fs::is_regular_file(fs::status(path, error))) return path;
    const std::string directory = directory_of(path);
    const std::string base = base_name_of(path);
    std::optional<std::string> found;
    for (auto it = fs::directory_iterator(directory, error);
         !error && it != fs::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!same_ignoring_case(name, base) || !it->is_regular_file(error)) continue;
        if (!found || name < base_name_of(*found))
            found = directory == "." ? name : it->path().string();
    }
    return found;
}

mode_t new_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void sync_directory(const std::string& directory) {
    const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

} // namespace

std::optional<std::string> host_path(std::string_view name) {
    if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
    bool below_working_directory = name.front() == '\\';
    if (name.size() >= 2 && is_letter(name[0]) && name[1] == ':') {
        name.remove_prefix(2);
        below_working_directory = true;
    }
    std::string path(name);
    for (char& c : path)
        if (c == '\\') c = '/';
    if (below_working_directory) path.erase(0, path.find_first_not_of('/'));
    if (path.empty() || path.back() == '/') return std::nullopt;
    return path;
}

DiskFiles::~DiskFiles() {
    for (auto& [handle, f] : open_) {
        ::close(f.descriptor);
        if (!f.temporary.empty()) ::unlink(f.temporary.c_str());
    }
}

std::optional<Files::Handle> DiskFiles::create(const std::string& name) {
    auto path = host_path(name);
    last_error_ = EINVAL;
    if (!path) return std::nullopt;
    struct stat old {};
    const bool replacing = ::stat(path->c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) {
        last_error_ = S_ISDIR(old.st_mode) ? EISDIR : EINVAL;
        return std::nullopt;
    }
    // A write-protected file stays as it is, for root too.
    if (replacing && ((old.st_mode & S_IWUSR) == 0 || ::access(path->c_str(), W_OK) != 0)) {
        last_error_ = EACCES;
        return std::nullopt;
    }
    // Through a symbolic link the file it names is replaced, and the link stays.
    if (replacing) {
        if (char* real = ::realpath(path->c_str(), nullptr)) {
            path = std::string(real);
            std::free(real);
        }
    }

    std::string directory = directory_of(*path);
    std::string temporary = (directory == "/" ? "" : directory) + "/.gbw-save-XXXXXX";
    std::vector<char> buffer(temporary.begin(), temporary.end());
    buffer.push_back('\0');
    const int descriptor = ::mkstemp(buffer.data());
    last_error_ = errno;
    if (descriptor < 0) return std::nullopt;
    temporary = buffer.data();
    // mkstemp makes the file private; give it the old file's mode or the usual one.
    const mode_t mode = replacing ? (old.st_mode & 0777) : new_file_mode();
    if (::fchmod(descriptor, mode) != 0) {
        last_error_ = errno;
        ::close(descriptor);
        ::unlink(temporary.c_str());
        return std::nullopt;
    }
    open_[next_] = OpenFile{descriptor, *path, temporary};
    last_error_ = 0;
    return next_++;
}

bool DiskFiles::write(Handle handle, std::span<const std::uint8_t> bytes) {
    const auto it = open_.find(handle);
    if (it == open_.end() || it->second.temporary.empty()) return false;
    OpenFile& f = it->second;
    if (!f.failed && !write_all(f.descriptor, bytes)) {
        f.failed = true;
        last_error_ = errno;
    }
    return !f.failed;
}

bool DiskFiles::close_written(Handle handle) {
    const auto it = open_.find(handle);
    if (it == open_.end() || it->second.temporary.empty()) return false;
    const OpenFile f = it->second;
    open_.erase(it);
    bool ok = !f.failed && ::fsync(f.descriptor) == 0;
    if (!ok && !f.failed) last_error_ = errno;
    if (::close(f.descriptor) != 0 && ok) ok = false, last_error_ = errno;
    if (ok && ::rename(f.temporary.c_str(), f.path.c_str()) != 0) ok = false, last_error_ = errno;
    if (!ok) {
        ::unlink(f.temporary.c_str());
        return false;
    }
    sync_directory(directory_of(f.path));
    return true;
}

bool DiskFiles::exists(const std::string& name) {
    const auto path = host_path(name);
    struct stat info {};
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
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(descriptor);
        return std::nullopt;
    }
    open_[next_] = OpenFile{descriptor, *path, {}};
    return next_++;
}

std::size_t DiskFiles::read(Handle handle, std::span<std::uint8_t> bytes) {
    const auto it = open_.find(handle);
    if (it == open_.end() || !it->second.temporary.empty()) return 0;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(it->second.descriptor, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

void DiskFiles::close(Handle handle) {
    const auto it = open_.find(handle);
    if (it == open_.end()) return;
    ::close(it->second.descriptor);
    if (!it->second.temporary.empty()) ::unlink(it->second.temporary.c_str());
    open_.erase(it);
}

} // namespace gbw
