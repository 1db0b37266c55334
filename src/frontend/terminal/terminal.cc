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

constexpr std::array stop_signals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::array fatal_signals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP};

volatile std::sig_atomic_t pending_stop = 0;
volatile std::sig_atomic_t pending_resize = 0;
volatile std::sig_atomic_t restore_armed = 0;

// What a fatal signal handler writes and sets; filled in before it is armed.
char emergency_text[512];
std::size_t emergency_length = 0;
termios original_termios{};

sigset_t sleeping_mask;
struct sigaction previous_stop[stop_signals.size()];
struct sigaction previous_fatal[fatal_signals.size()];
struct sigaction previous_resize;
struct sigaction previous_suspend;
sigset_t previous_mask;

alignas(16) char signal_stack[64 * 1024];

extern "C" void on_stop(int signal_number) {
    pending_stop = signal_number;
}

extern "C" void on_resize(int) {
    pending_resize = 1;
}

extern "C" void on_fatal(int signal_number) {
    if (restore_armed) {
        restore_armed = 0;
        std::size_t done = 0;
        while (done < emergency_length) {
            const ssize_t n = ::write(output_fd, emergency_text + done, emergency_length - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::tcsetattr(input_fd, TCSAFLUSH, &original_termios);
    }
    // The handler was reset on entry, so this ends the program as the signal would have.
    ::raise(signal_number);
}

void set_handler(int signal_number, void (*handler)(int), int flags, struct sigaction* previous) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal_number, &action, previous);
}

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

    install_signals();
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
        remove_signals();
        return false;
    };

    ::use_tioctl(TRUE);
    SCREEN* screen = ::newterm(nullptr, stdout, stdin);
    if (!screen) return fail();
    screen_ = screen;
    ::set_term(screen);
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

    const std::string restore = emergency_restore();
    emergency_length = std::min(restore.size(), sizeof emergency_text);
    std::memcpy(emergency_text, restore.data(), emergency_length);
    restore_armed = 1;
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
    restore_armed = 0;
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
    remove_signals();
}

void Terminal::restore_stderr() {
    if (saved_stderr_ < 0) return;
    ::dup2(saved_stderr_, STDERR_FILENO);
    ::close(saved_stderr_);
    saved_stderr_ = -1;
}

void Terminal::install_signals() {
    sigset_t blocked;
    sigemptyset(&blocked);
    for (const int s : stop_signals)
        sigaddset(&blocked, s);
    sigaddset(&blocked, SIGWINCH);
    // Threads started from here on (the audio thread) inherit the mask, so the signals
    // always wake the main thread's sleep.
    ::pthread_sigmask(SIG_BLOCK, &blocked, &previous_mask);
    sleeping_mask = previous_mask;
    for (const int s : stop_signals)
        sigdelset(&sleeping_mask, s);
    sigdelset(&sleeping_mask, SIGWINCH);

    pending_stop = 0;
    pending_resize = 0;
    for (std::size_t i = 0; i < stop_signals.size(); ++i)
        set_handler(stop_signals[i], on_stop, 0, &previous_stop[i]);
    // Installed before ncurses starts, so ncurses leaves resizing to us.
    set_handler(SIGWINCH, on_resize, 0, &previous_resize);
    // A PC program cannot be suspended, and resuming would not restore libtermkey's modes.
    set_handler(SIGTSTP, SIG_IGN, 0, &previous_suspend);

    stack_t stack{};
    stack.ss_sp = signal_stack;
    stack.ss_size = sizeof signal_stack;
    ::sigaltstack(&stack, nullptr);
    for (std::size_t i = 0; i < fatal_signals.size(); ++i)
        set_handler(fatal_signals[i], on_fatal, SA_RESETHAND | SA_NODEFER | SA_ONSTACK,
                    &previous_fatal[i]);
}

void Terminal::remove_signals() {
    for (std::size_t i = 0; i < fatal_signals.size(); ++i)
        ::sigaction(fatal_signals[i], &previous_fatal[i], nullptr);
    for (std::size_t i = 0; i < stop_signals.size(); ++i)
        ::sigaction(stop_signals[i], &previous_stop[i], nullptr);
    ::sigaction(SIGWINCH, &previous_resize, nullptr);
    ::sigaction(SIGTSTP, &previous_suspend, nullptr);
    ::pthread_sigmask(SIG_SETMASK, &previous_mask, nullptr);
}

int Terminal::lines() const {
    return screen_ ? LINES : 0;
}

int Terminal::columns() const {
    return screen_ ? COLS : 0;
}

Terminal::Wake Terminal::wait(std::optional<std::chrono::nanoseconds> timeout) {
    if (pending_stop || pending_resize) return Wake::interrupted;
    pollfd fd{input_fd, POLLIN, 0};
    timespec limit{};
    if (timeout) {
        const auto ns = std::max<std::int64_t>(timeout->count(), 0);
        limit.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
        limit.tv_nsec = static_cast<long>(ns % 1'000'000'000);
    }
    const int n = ::ppoll(&fd, 1, timeout ? &limit : nullptr, &sleeping_mask);
    if (n < 0) return Wake::interrupted;
    if (n == 0) return Wake::timeout;
    return Wake::input;
}

bool Terminal::take_resize() {
    if (!pending_resize || !screen_) return false;
    pending_resize = 0;
    winsize size{};
    if (::ioctl(output_fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0)
        return false;
    ::resizeterm(size.ws_row, size.ws_col);
    return true;
}

int Terminal::stop_signal() const {
    return pending_stop;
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
