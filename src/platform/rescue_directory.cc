#include "rescue_directory.hh"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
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

} // namespace

RescueDirectory::RescueDirectory() {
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

int RescueDirectory::write(const Place& place, std::span<const std::uint8_t> bytes) {
    if (place.descriptor < 0) return 0;
    for (int number = 1; number <= last_number; ++number) {
        char name[32];
        Text(name, sizeof name).add(name_start).add(number).add(name_end);
        const int file =
            ::openat(place.descriptor, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file < 0 && errno == EEXIST) continue;
        if (file < 0) return 0;
        bool ok = write_all(file, bytes) && ::fsync(file) == 0;
        ok = ::close(file) == 0 && ok;
        if (ok) return number;
        ::unlinkat(place.descriptor, name, 0);
        return 0;
    }
    return 0;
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
