// SPDX-License-Identifier: MIT
#include "atomic_file.hh"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "path_name.hh"
#include "write_all.hh"

namespace gbw {

namespace {

constexpr char temporary_prefix[] = ".gbw-save-";

// The temporary names standing now, where a signal handler can read them: a slot is filled
// before it is marked taken and freed before it is reused.
struct TemporaryName {
    volatile std::sig_atomic_t taken = 0;
    char path[PATH_MAX] = {};
};
TemporaryName temporary_names[4];

TemporaryName* note_temporary(const std::string& path) {
    if (path.size() >= PATH_MAX) return nullptr;
    for (TemporaryName& name : temporary_names)
        if (!name.taken) {
            std::memcpy(name.path, path.c_str(), path.size() + 1);
            std::atomic_signal_fence(std::memory_order_seq_cst);
            name.taken = 1;
            return &name;
        }
    return nullptr;
}

void forget_temporary(const std::string& path) {
    for (TemporaryName& name : temporary_names)
        if (name.taken && path == name.path) {
            name.taken = 0;
            return;
        }
}

// Unlinks the temporary name and forgets it.
void remove_temporary(const std::string& path) {
    ::unlink(path.c_str());
    forget_temporary(path);
}

mode_t new_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::string temporary_template(const std::string& directory) {
    return (directory == "/" ? "" : directory) + "/" + temporary_prefix + "XXXXXX";
}

// The name /proc gives an open file, by which an unnamed one is linked.
std::string descriptor_link(int descriptor) {
    return "/proc/self/fd/" + std::to_string(descriptor);
}

} // namespace

void DirectorySyncs::sync() {
    for (const std::string& directory : directories_) {
        const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (descriptor < 0) continue;
        ::fsync(descriptor);
        ::close(descriptor);
    }
    directories_.clear();
}

AtomicFile::AtomicFile(AtomicFile&& other) noexcept {
    *this = std::move(other);
}

AtomicFile& AtomicFile::operator=(AtomicFile&& other) noexcept {
    if (this != &other) {
        abandon();
        descriptor_ = std::exchange(other.descriptor_, -1);
        path_ = std::move(other.path_);
        temporary_ = std::exchange(other.temporary_, {});
        replacing_ = other.replacing_;
        failed_ = other.failed_;
        error_ = other.error_;
    }
    return *this;
}

bool AtomicFile::open(const std::string& path) {
    abandon();
    path_ = path;
    failed_ = false;
    struct stat old {};
    replacing_ = ::stat(path.c_str(), &old) == 0;
    if (replacing_ && !S_ISREG(old.st_mode)) {
        error_ = S_ISDIR(old.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    // A write-protected file stays as it is, for root too.
    if (replacing_ && ((old.st_mode & S_IWUSR) == 0 || ::access(path.c_str(), W_OK) != 0)) {
        error_ = EACCES;
        return false;
    }
    if (replacing_) {
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            path_ = real;
            std::free(real);
        }
    }
    const std::string directory = folder_of(path_);
    const mode_t mode = replacing_ ? (old.st_mode & 0777) : new_file_mode();

    if (::access("/proc/self/fd", X_OK) == 0) {
        descriptor_ = ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (descriptor_ < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            error_ = errno;
            return false;
        }
    }
    if (descriptor_ < 0) {
        std::string name = temporary_template(directory);
        std::vector<char> buffer(name.begin(), name.end());
        buffer.push_back('\0');
        descriptor_ = ::mkostemp(buffer.data(), O_CLOEXEC);
        if (descriptor_ < 0) {
            error_ = errno;
            return false;
        }
        temporary_ = buffer.data();
        note_temporary(temporary_);
    }
    // An unnamed file takes the mode as given less the umask, mkstemp's is private: both get
    // the old file's mode or the usual one.
    if (::fchmod(descriptor_, mode) != 0) {
        error_ = errno;
        abandon();
        return false;
    }
    error_ = 0;
    return true;
}

bool AtomicFile::write(std::span<const std::uint8_t> bytes) {
    if (descriptor_ < 0) return false;
    if (!failed_ && !write_all(descriptor_, bytes)) {
        failed_ = true;
        error_ = errno;
    }
    return !failed_;
}

bool AtomicFile::commit(DirectorySyncs& syncs) {
    if (descriptor_ < 0) return false;
    bool ok = !failed_ && ::fsync(descriptor_) == 0;
    if (!ok && !failed_) error_ = errno;
    if (ok) ok = temporary_.empty() ? name_unnamed() : rename_temporary();
    if (!ok) {
        abandon();
        return false;
    }
    syncs.add(folder_of(path_));
    return true;
}

// A new file is linked under its name; one that replaces another is linked under a temporary
// name and renamed over it, as a link cannot replace a file.
bool AtomicFile::name_unnamed() {
    const std::string link = descriptor_link(descriptor_);
    if (!replacing_) {
        if (::linkat(AT_FDCWD, link.c_str(), AT_FDCWD, path_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            ::close(std::exchange(descriptor_, -1));
            return true;
        }
        if (errno != EEXIST) {
            error_ = errno;
            return false;
        }
    }
    const std::string directory = folder_of(path_);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = temporary_template(directory);
        name.resize(name.size() - 6);
        name += std::to_string(::getpid()) + "-" + std::to_string(attempt);
        // Noted first: a signal between the link and the rename finds it.
        note_temporary(name);
        if (::linkat(AT_FDCWD, link.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            forget_temporary(name);
            if (errno == EEXIST) continue;
            error_ = errno;
            return false;
        }
        temporary_ = std::move(name);
        return rename_temporary();
    }
    error_ = EEXIST;
    return false;
}

// Renamed before the file is closed: a SIGKILL between the link and the rename, the one moment
// no handler can clear, is as short as it can be.
bool AtomicFile::rename_temporary() {
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) {
        error_ = errno;
        return false;
    }
    forget_temporary(std::exchange(temporary_, {}));
    if (::close(std::exchange(descriptor_, -1)) != 0) {
        error_ = errno;
        return false;
    }
    return true;
}

void AtomicFile::abandon() {
    if (descriptor_ >= 0) ::close(std::exchange(descriptor_, -1));
    if (!temporary_.empty()) remove_temporary(std::exchange(temporary_, {}));
}

void remove_temporary_names() {
    for (TemporaryName& name : temporary_names)
        if (name.taken) {
            ::unlink(name.path);
            name.taken = 0;
        }
}

} // namespace gbw
