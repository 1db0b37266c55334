// SPDX-License-Identifier: MIT
// Escape sequences this file writes itself (everything else comes from terminfo, here, in
// the painter and in libtermkey):
//   DECSCUSR   CSI 0 SP q             the terminal's own cursor shape again, at the end
//   XTSAVE     CSI ? 1036 ; 1039 s    remember xterm's metaSendsEscape and altSendsEscape
//   DECSET     CSI ? 1036 ; 1039 h    Meta and Alt send ESC before the key
//   DECRST     CSI ? 1036 ; 1039 l    both off again at the end
//   XTRESTORE  CSI ? 1036 ; 1039 r    then back to what they were, where the terminal can
//   DA1        CSI c                  the key map's question, under TERM=linux (keymap.hh)
#include "terminal.hh"

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "final_screen.hh"
#include "signals.hh"
#include "terminfo.hh"

namespace gbw {

namespace {

constexpr std::string_view meta_sends_escape = "\x1b[?1036;1039s"  // XTSAVE
                                               "\x1b[?1036;1039h"; // DECSET
constexpr std::string_view meta_back = "\x1b[?1036;1039l"          // DECRST
                                       "\x1b[?1036;1039r";         // XTRESTORE
constexpr std::string_view default_cursor = "\x1b[0 q";

constexpr int input_fd = 0;
constexpr int output_fd = 1;

termios original_termios{};

bool utf8_locale() {
    const char* codeset = ::nl_langinfo(CODESET);
    return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

} // namespace

bool Terminal::start() {
    if (active_) return true;
    if (!::isatty(input_fd) || !::isatty(output_fd)) return false;
    const char* term = std::getenv("TERM");
    if (!term || !*term) return false;
    if (::tcgetattr(input_fd, &original_termios) != 0) return false;

    // Only the character set matters to the program; each other category would be a file to
    // read where there is no locale archive.
    std::setlocale(LC_CTYPE, "");
    // The glyphs of code page 437 need a UTF-8 terminal whatever the locale says.
    if (!utf8_locale()) std::setlocale(LC_CTYPE, "C.UTF-8");

    gbw::install_signals();
    // Nothing a library prints may land on the screen.
    saved_stderr_ = ::dup(STDERR_FILENO);
    if (const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC); null >= 0) {
        ::dup2(null, STDERR_FILENO);
        ::close(null);
    }
    const auto fail = [this] {
        if (terminfo_) {
            release_terminfo();
            terminfo_ = false;
        }
        restore_stderr();
        gbw::remove_signals();
        return false;
    };

    if (!set_up_terminfo(nullptr, output_fd)) return fail();
    terminfo_ = true;
    codes_ = TerminalCodes::from_terminfo();
    // Without cursor addressing (TERM=dumb and the like) the screen would come out as one line.
    if (codes_.cursor_address.empty()) return fail();
    if (!read_size()) {
        // A terminal that does not tell its size has the size its entry gives, or 80 x 24.
        lines_ = number_capability("lines");
        columns_ = number_capability("cols");
        if (lines_ <= 0 || columns_ <= 0) {
            lines_ = 24;
            columns_ = 80;
        }
    }

    keys_ =
        new_termkey(TERMKEY_FLAG_CTRLC | (utf8_locale() ? TERMKEY_FLAG_UTF8 : TERMKEY_FLAG_RAW));
    if (!keys_) return fail();
    if (!key_map_.start(keys_)) {
        ::termkey_destroy(keys_);
        keys_ = nullptr;
        return fail();
    }
    ::termkey_set_waittime(keys_, 25);
    // Every key reaches the program, as keys: no signals, no flow control, no break.
    if (termios modes{}; ::tcgetattr(input_fd, &modes) == 0) {
        modes.c_iflag &= ~(BRKINT | PARMRK | IXON | ICRNL | INLCR);
        modes.c_lflag &= ~(ICANON | ISIG | IEXTEN | ECHO);
        modes.c_cc[VMIN] = 1;
        modes.c_cc[VTIME] = 0;
        ::tcsetattr(input_fd, TCSANOW, &modes);
    }
    // The keys as terminfo gives them; the painter clears the screen at its first paint.
    std::string opening = codes_.keypad_on + codes_.enter_alternate_screen + codes_.hide_cursor;
    opening += meta_sends_escape;
    opening += key_map_.question();
    write_out(opening);

    arm_crash_restore(emergency_restore(), original_termios, saved_stderr_);
    active_ = true;
    return true;
}

std::string Terminal::emergency_restore() const {
    std::string text = codes_.keypad_off + codes_.no_attributes + codes_.default_colours +
                       codes_.show_cursor + codes_.exit_alternate_screen;
    text += default_cursor;
    text += meta_back;
    return text;
}

void Terminal::finish(const FinalScreen* final_screen, bool cursor_shape_sent) {
    if (!active_) return;
    active_ = false;
    disarm_crash_restore();
    ::termkey_destroy(keys_);
    keys_ = nullptr;
    ::tcsetattr(input_fd, TCSADRAIN, &original_termios);
    // On a terminal without an alternate screen the shell goes on below the design.
    std::string back = codes_.keypad_off + codes_.no_attributes + codes_.default_colours;
    codes_.append_move(back, lines_ - 1, 0);
    back += codes_.clear_to_end_of_line + codes_.show_cursor + codes_.exit_alternate_screen;
    if (cursor_shape_sent) back += default_cursor;
    back += meta_back;
    if (final_screen) back += final_screen_text(*final_screen, codes_, columns_, lines_);
    write_out(back);
    release_terminfo();
    terminfo_ = false;
    restore_stderr();
    gbw::remove_signals();
}

void Terminal::restore_stderr() {
    if (saved_stderr_ < 0) return;
    ::dup2(saved_stderr_, STDERR_FILENO);
    ::close(saved_stderr_);
    saved_stderr_ = -1;
}

Terminal::Wake Terminal::wait(std::optional<std::chrono::nanoseconds> timeout) {
    if (gbw::stop_signal() || resize_pending()) return Wake::interrupted;
    const int wake = gbw::wake_descriptor();
    pollfd fds[2] = {{input_fd, POLLIN, 0}, {wake, POLLIN, 0}};
    timespec limit{};
    if (timeout) {
        const auto ns = std::max<std::int64_t>(timeout->count(), 0);
        limit.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
        limit.tv_nsec = static_cast<long>(ns % 1'000'000'000);
    }
    const int n = ::ppoll(fds, wake >= 0 ? 2 : 1, timeout ? &limit : nullptr, sleeping_mask());
    if (n < 0 || (n > 0 && fds[1].revents)) return Wake::interrupted;
    if (n == 0) return Wake::timeout;
    return Wake::input;
}

std::optional<std::size_t> Terminal::read_input(char* bytes, std::size_t capacity) {
    const ssize_t n = ::read(input_fd, bytes, capacity);
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return std::nullopt;
    return n < 0 ? 0 : static_cast<std::size_t>(n);
}

bool Terminal::read_size() {
    winsize size{};
    if (::ioctl(output_fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0)
        return false;
    lines_ = size.ws_row;
    columns_ = size.ws_col;
    return true;
}

bool Terminal::take_resize() {
    return active_ && gbw::take_resize() && read_size();
}

int Terminal::stop_signal() const {
    return gbw::stop_signal();
}

void Terminal::write_out(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(output_fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        // A terminal left non-blocking by another program: wait until it takes more, since
        // the painter counts on everything it wrote being shown.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd fd{output_fd, POLLOUT, 0};
            if (::poll(&fd, 1, -1) >= 0 || errno == EINTR) continue;
        }
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

} // namespace gbw
