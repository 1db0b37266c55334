// SPDX-License-Identifier: MIT
#include "picture_probe.hh"

#include <array>
#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "clipboard_sequence.hh"

namespace gbw {

// Finds out which pictures the terminal can show by asking it and reading the reply.
// probe_pictures() takes the terminal out of line mode and echo, ask_for_pictures() exchanges the
// text within a time limit, and pictures_of() turns that text into a result, filling gaps from the
// kernel's window size. A failure on the way leaves a partial or empty result, not an error.
std::string ask_for_pictures(int in_fd, int out_fd, std::chrono::milliseconds limit) {
    std::string answers;
    // The Linux console takes no APC string, as it takes no OSC 52: it would show its text.
    const char* const term = std::getenv("TERM");
    for (std::string_view left = picture_queries(takes_clipboard_sequence(term ? term : ""));
         !left.empty();) {
        // A write may take only part of the text, so the loop goes on from what is left.
        const ssize_t n = ::write(out_fd, left.data(), left.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return answers;
        left.remove_prefix(std::size_t(n));
    }
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + limit;
    std::array<char, 1024> buffer;
    while (!answers_complete(answers)) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) break;
        pollfd fd{in_fd, POLLIN, 0};
        // The cast drops the fraction: with 4.7 ms left this waits 5, past the deadline rather
        // than just short of it.
        const int ready = ::poll(&fd, 1, int(left.count()) + 1);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        const ssize_t n = ::read(in_fd, buffer.data(), buffer.size());
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) break;
        answers.append(buffer.data(), std::size_t(n));
    }
    return answers;
}

TerminalPictures pictures_of(int fd, const std::string& answers) {
    const char* const program = std::getenv("TERM_PROGRAM");
    TerminalPictures pictures = pictures_from_answers(answers, program ? program : "");
    winsize size{};
    if (::ioctl(fd, TIOCGWINSZ, &size) != 0) return pictures;
    pictures.lines = size.ws_row;
    if (pictures.window == PixelSize{} && size.ws_xpixel > 0 && size.ws_ypixel > 0)
        pictures.window = {size.ws_xpixel, size.ws_ypixel};
    // Comes after the window is filled in, so the kernel's size serves here too: 1280 x 800 pixels
    // over 80 x 25 characters gives cells of 16 x 32.
    if (pictures.cell == PixelSize{} && pictures.window != PixelSize{} && size.ws_col > 0 &&
        size.ws_row > 0)
        pictures.cell = {pictures.window.width / size.ws_col, pictures.window.height / size.ws_row};
    return pictures;
}

TerminalPictures probe_pictures() {
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return {};
    termios saved{};
    if (::tcgetattr(fd, &saved) != 0) {
        ::close(fd);
        return {};
    }
    termios raw = saved;
    // In line mode the answers, which end in no newline, would be held back from read(), and echo
    // would print them on the screen.
    raw.c_lflag &= tcflag_t(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(fd, TCSANOW, &raw);
    const std::string answers = ask_for_pictures(fd, fd, picture_answer_limit);
    ::tcsetattr(fd, TCSANOW, &saved);
    // The size query needs the descriptor, so it comes before the close.
    const TerminalPictures pictures = pictures_of(fd, answers);
    ::close(fd);
    return pictures;
}

} // namespace gbw
