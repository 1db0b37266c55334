// Escape sequences this file writes itself (everything else comes from terminfo, through
// ncurses and libtermkey):
//   DECSCUSR   CSI 1 SP q             blinking block cursor
//   DECSCUSR   CSI 3 SP q             blinking underline cursor
//   DECSCUSR   CSI 0 SP q             the terminal's own cursor shape again, at the end
//   XTSAVE     CSI ? 1036 ; 1039 s    remember xterm's metaSendsEscape and altSendsEscape
//   DECSET     CSI ? 1036 ; 1039 h    Meta and Alt send ESC before the key
//   DECRST     CSI ? 1036 ; 1039 l    both off again at the end
//   XTRESTORE  CSI ? 1036 ; 1039 r    then back to what they were, where the terminal can
//   DA1        CSI c                  the key map's question, under TERM=linux (keymap.hh)
#include "terminal.hh"

#define NCURSES_NOMACROS
#include <curses.h>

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
constexpr std::string_view block_cursor = "\x1b[1 q";
constexpr std::string_view underline_cursor = "\x1b[3 q";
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

    std::setlocale(LC_ALL, "");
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
        if (screen_) {
            ::endwin();
            ::delscreen(static_cast<SCREEN*>(screen_));
            screen_ = nullptr;
        }
        restore_stderr();
        gbw::remove_signals();
        return false;
    };

    ::use_tioctl(TRUE);
    SCREEN* screen = ::newterm(nullptr, stdout, stdin);
    if (!screen) return fail();
    screen_ = screen;
    ::set_term(screen);
    // Without cursor addressing (TERM=dumb and the like) the screen would come out as one line.
    if (capability("cup").empty()) return fail();
    ::raw();
    ::noecho();
    ::nonl();
    ::typeahead(-1);
    ::intrflush(stdscr, FALSE);
    ::leaveok(stdscr, FALSE);
    ::curs_set(0);
    if (::has_colors() && ::start_color() == OK) depth_ = colour_depth(COLORS, COLOR_PAIRS);
    has_cursor_style_ = !capability("Ss").empty();

    keys_ = ::termkey_new(input_fd, TERMKEY_FLAG_CTRLC | TERMKEY_FLAG_NOSTART |
                                        (utf8_locale() ? TERMKEY_FLAG_UTF8 : 0));
    if (!keys_) return fail();
    if (!key_map_.start(keys_)) {
        ::termkey_destroy(keys_);
        keys_ = nullptr;
        return fail();
    }
    ::termkey_set_waittime(keys_, 25);
    write_out(meta_sends_escape);
    write_out(key_map_.question());

    arm_crash_restore(emergency_restore(), original_termios, saved_stderr_);
    active_ = true;
    return true;
}

std::string Terminal::emergency_restore() const {
    std::string text = capability("rmkx") + capability("sgr0") + capability("op") +
                       capability("cnorm") + capability("rmcup");
    text += default_cursor;
    text += meta_back;
    return text;
}

void Terminal::finish(const FinalScreen* final_screen) {
    if (!active_) return;
    active_ = false;
    disarm_crash_restore();
    // libtermkey hands back the modes ncurses set, and ncurses those from before the start.
    ::termkey_destroy(keys_);
    keys_ = nullptr;
    ::endwin();
    std::string back;
    if (style_sent_) back += default_cursor;
    back += meta_back;
    if (final_screen) back += final_screen_text(*final_screen, depth_, columns(), lines());
    write_out(back);
    ::delscreen(static_cast<SCREEN*>(screen_));
    screen_ = nullptr;
    restore_stderr();
    gbw::remove_signals();
}

void Terminal::restore_stderr() {
    if (saved_stderr_ < 0) return;
    ::dup2(saved_stderr_, STDERR_FILENO);
    ::close(saved_stderr_);
    saved_stderr_ = -1;
}

int Terminal::lines() const {
    return screen_ ? LINES : 0;
}

int Terminal::columns() const {
    return screen_ ? COLS : 0;
}

Terminal::Wake Terminal::wait(std::optional<std::chrono::nanoseconds> timeout) {
    if (gbw::stop_signal() || resize_pending()) return Wake::interrupted;
    pollfd fd{input_fd, POLLIN, 0};
    timespec limit{};
    if (timeout) {
        const auto ns = std::max<std::int64_t>(timeout->count(), 0);
        limit.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
        limit.tv_nsec = static_cast<long>(ns % 1'000'000'000);
    }
    const int n = ::ppoll(&fd, 1, timeout ? &limit : nullptr, sleeping_mask());
    if (n < 0) return Wake::interrupted;
    if (n == 0) return Wake::timeout;
    return Wake::input;
}

std::optional<std::size_t> Terminal::read_input(char* bytes, std::size_t capacity) {
    const ssize_t n = ::read(input_fd, bytes, capacity);
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return std::nullopt;
    return n < 0 ? 0 : static_cast<std::size_t>(n);
}

bool Terminal::take_resize() {
    if (!screen_ || !gbw::take_resize()) return false;
    winsize size{};
    if (::ioctl(output_fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0)
        return false;
    ::resizeterm(size.ws_row, size.ws_col);
    return true;
}

int Terminal::stop_signal() const {
    return gbw::stop_signal();
}

void Terminal::update(bool cursor_visible, int row, int column, bool block) {
    if (!active_) return;
    const bool appears = cursor_visible && !cursor_visible_;
    if (cursor_visible) ::wmove(stdscr, row, column);
    if (cursor_visible != cursor_visible_) {
        // Without a cursor-style capability the "very visible" cursor is the block.
        ::curs_set(cursor_visible ? (block && !has_cursor_style_ ? 2 : 1) : 0);
        cursor_visible_ = cursor_visible;
    } else if (cursor_visible && !has_cursor_style_ && block != cursor_block_) {
        ::curs_set(block ? 2 : 1);
    }
    ::wnoutrefresh(stdscr);
    ::doupdate();
    // Showing the cursor may reset its style (cnorm), so it is sent again then.
    if (cursor_visible && has_cursor_style_ &&
        (appears || block != cursor_block_ || !style_sent_)) {
        write_out(block ? block_cursor : underline_cursor);
        style_sent_ = true;
    }
    if (cursor_visible) cursor_block_ = block;
}

void Terminal::write_out(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(output_fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

} // namespace gbw
