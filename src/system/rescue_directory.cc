// SPDX-License-Identifier: MIT
#include "rescue_directory.hh"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "write_all.hh"

namespace gbw {

namespace {

constexpr int last_number = 9999;
constexpr char name_start[] = "RESCUE";
constexpr char name_end[] = ".HLP";

// Appends without the C library's formatting, which a signal handler may not call.
class Text {
  public:
    Text(char* out, std::size_t capacity) : out_(out), capacity_(capacity) {}
    Text& add(const char* text) {
        while (*text)
            add(*text++);
        return *this;
    }
    Text& add(char c) {
        if (length_ + 1 < capacity_) out_[length_++] = c;
        if (capacity_) out_[length_] = '\0';
        return *this;
    }
    Text& add(int number) {
        char digits[12];
        int n = 0;
        do {
            digits[n++] = static_cast<char>('0' + number % 10);
            number /= 10;
        } while (number > 0 && n < 11);
        while (n > 0)
            add(digits[--n]);
        return *this;
    }
    std::size_t length() const { return length_; }

  private:
    char* out_;
    std::size_t capacity_;
    std::size_t length_ = 0;
};

// Gives the complete file the first free rescue name through `name_it`, which makes the name
// without replacing a file and fails with EEXIST where one is; the number, 0 on failure.
template <typename NameIt> int first_free_name(NameIt name_it) {
    for (int number = 1; number <= last_number; ++number) {
        char name[32];
        Text(name, sizeof name).add(name_start).add(number).add(name_end);
        if (name_it(name)) return number;
        if (errno != EEXIST) return 0;
    }
    return 0;
}

bool written_whole(int file, std::span<const std::uint8_t> bytes) {
    return write_all(file, bytes) && ::fsync(file) == 0;
}

// The file is made without a name and gets one only once it is whole. Empty where the file
// system cannot make unnamed files or /proc is missing.
std::optional<int> write_unnamed(int directory, std::span<const std::uint8_t> bytes) {
    const int file = ::openat(directory, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (file < 0) {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return std::nullopt;
        return 0;
    }
    if (!written_whole(file, bytes)) {
        ::close(file);
        return 0;
    }
    char link[32];
    Text(link, sizeof link).add("/proc/self/fd/").add(file);
    bool no_proc = false;
    const int number = first_free_name([&](const char* name) {
        if (::linkat(AT_FDCWD, link, directory, name, AT_SYMLINK_FOLLOW) == 0) return true;
        no_proc = errno == ENOENT;
        return false;
    });
    ::close(file);
    if (no_proc) return std::nullopt;
    return number;
}

// The file is written under a temporary name of this process and renamed into place once
// whole; a SIGKILL meanwhile leaves the temporary behind, never a cut rescue file.
int write_renamed(int directory, std::span<const std::uint8_t> bytes) {
    char temporary[48];
    int file = -1;
    for (int attempt = 0; file < 0 && attempt < 100; ++attempt) {
        Text(temporary, sizeof temporary)
            .add(".gbw-rescue-")
            .add(static_cast<int>(::getpid()))
            .add('-')
            .add(attempt);
        file = ::openat(directory, temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file < 0 && errno != EEXIST) return 0;
    }
    if (file < 0) return 0;
    bool ok = written_whole(file, bytes);
    ok = ::close(file) == 0 && ok;
    int number = 0;
    if (ok) {
        number = first_free_name([&](const char* name) {
            if (::renameat2(directory, temporary, directory, name, RENAME_NOREPLACE) == 0)
                return true;
            if (errno != EINVAL && errno != ENOSYS) return false;
            // No replace-free rename here: a second name, then the temporary one goes.
            if (::linkat(directory, temporary, directory, name, 0) == 0) return true;
            if (errno != EPERM && errno != EOPNOTSUPP) return false;
            // Nor links: the name is looked at first.
            struct stat existing;
            if (::fstatat(directory, name, &existing, AT_SYMLINK_NOFOLLOW) == 0) {
                errno = EEXIST;
                return false;
            }
            return ::renameat(directory, temporary, directory, name) == 0;
        });
    }
    ::unlinkat(directory, temporary, 0);
    return number;
}

} // namespace

RescueDirectory::RescueDirectory(RescueWriting writing) : writing_(writing) {
    start_.descriptor = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (!::getcwd(start_.path, sizeof start_.path)) start_.path[0] = '\0';
    // Opened now: a crash handler may not look up a path, nor read the environment safely.
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/' && std::strlen(home) < sizeof home_.path) {
        home_.descriptor = ::open(home, O_PATH | O_DIRECTORY | O_CLOEXEC);
        std::strcpy(home_.path, home);
    }
}

RescueDirectory::~RescueDirectory() {
    for (const Place* place : {&start_, &home_})
        if (place->descriptor >= 0) ::close(place->descriptor);
}

RescueFile RescueDirectory::write(std::span<const std::uint8_t> bytes) const {
    if (const int number = write(start_, bytes)) return {number, false};
    if (const int number = write(home_, bytes)) return {number, true};
    return {};
}

int RescueDirectory::write(const Place& place, std::span<const std::uint8_t> bytes) const {
    if (place.descriptor < 0) return 0;
    if (writing_ == RescueWriting::unnamed_file)
        if (const std::optional<int> number = write_unnamed(place.descriptor, bytes))
            return *number;
    return write_renamed(place.descriptor, bytes);
}

std::size_t RescueDirectory::directory(bool fallback, char* out, std::size_t capacity) const {
    const Place& place = fallback ? home_ : start_;
    Text text(out, capacity);
    // Where the open directory is now: it may have been renamed since the start.
    char link[32];
    Text(link, sizeof link).add("/proc/self/fd/").add(place.descriptor);
    char now[sizeof place.path];
    const ssize_t length = place.descriptor >= 0 ? ::readlink(link, now, sizeof now - 1) : -1;
    if (length > 0 && now[0] == '/') {
        now[length] = '\0';
        text.add(now);
    } else {
        text.add(place.path);
    }
    return text.length();
}

std::size_t RescueDirectory::path(RescueFile file, char* out, std::size_t capacity) const {
    const std::size_t length = directory(file.in_fallback, out, capacity);
    Text text(out + length, capacity - length);
    if (length > 1) text.add('/');
    return length + text.add(name_start).add(file.number).add(name_end).length();
}

} // namespace gbw
