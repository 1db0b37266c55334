/*
 * Saves bytes as a numbered file in the directory that was current at construction, and spells out
 * such a file's path. The constructor takes a descriptor for creating files and a text copy of the
 * path for naming them; either may fail without the other. Names are built in caller or stack
 * buffers, so writing needs no allocation.
 */
#include "rescue_directory.hh"

#include <cerrno>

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
        // One byte is kept for the terminator: a capacity of 8 holds 7 characters. The rest is
        // dropped and not counted in the length.
        if (length_ + 1 < capacity_) out_[length_++] = c;
        if (capacity_) out_[length_] = '\0';
        return *this;
    }
    Text& add(int number) {
        // Digits come out lowest first, 412 as 2, 1, 4, and are added in reverse. Numbers must not
        // be negative.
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
    descriptor_ = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    // An empty path makes path() return the bare file name.
    if (!::getcwd(directory_, sizeof directory_)) directory_[0] = '\0';
}

RescueDirectory::~RescueDirectory() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

int RescueDirectory::write(std::span<const std::uint8_t> bytes) const {
    if (descriptor_ < 0) return 0;
    for (int number = 1; number <= last_number; ++number) {
        char name[32];
        Text(name, sizeof name).add(name_start).add(number).add(name_end);
        // O_EXCL tests and creates in one step, so a file appearing meanwhile is not overwritten.
        const int file = ::openat(descriptor_, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file < 0 && errno == EEXIST) continue;
        if (file < 0) return 0;
        bool ok = write_all(file, bytes) && ::fsync(file) == 0;
        // The close comes first in the expression, so it happens even after a failed write.
        ok = ::close(file) == 0 && ok;
        if (ok) return number;
        ::unlinkat(descriptor_, name, 0);
        return 0;
    }
    return 0;
}

std::size_t RescueDirectory::path(int number, char* out, std::size_t capacity) const {
    Text text(out, capacity);
    if (directory_[0]) {
        text.add(directory_);
        // The root directory already ends in a slash.
        if (directory_[1]) text.add('/');
    }
    return text.add(name_start).add(number).add(name_end).length();
}

} // namespace gbw
