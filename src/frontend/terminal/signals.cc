// SPDX-License-Identifier: MIT
#include "signals.hh"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace gbw {

namespace {

constexpr int input_fd = 0;
constexpr int output_fd = 1;

constexpr std::array fixed_stop_signals{
    SIGHUP,    SIGINT,    SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2,
    SIGALRM,   SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
constexpr std::array crash_signals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP};
// A write past a file-size limit or into a closed pipe fails and says so, instead of ending
// the program with the terminal still in raw mode.
constexpr std::array ignored_signals{SIGXFSZ, SIGPIPE};

// Set by the watch's thread or a handler, read by the main thread: lock-free atomics.
std::atomic<int> pending_stop{0};
volatile std::sig_atomic_t pending_resize = 0;
std::atomic<int> restore_armed{0};
std::atomic<CrashRescue> crash_rescue{nullptr};
// Claimed once, by the main thread at its end or by the watch when the main thread is too late.
std::atomic<bool> ending{false};

// What a crash handler writes and sets; filled in before it is armed.
char emergency_text[512];
std::size_t emergency_length = 0;
termios emergency_modes{};
int emergency_error_fd = -1;
char crash_note[2 * 3 * 4608];

sigset_t sleep_mask;
sigset_t previous_mask;
struct sigaction previous[NSIG];
bool installed = false;
bool holding = false;

// The watch: a thread that takes the stop signals while the main thread does anything at all,
// wakes the key wait, breaks off a system call that blocks (a read, an open), and after
// `grace` without the main thread's own end, ends the program itself.
constexpr auto grace = std::chrono::milliseconds(500);
// Sent to the main thread to interrupt what it waits for; its default is to do nothing.
constexpr int interrupt_signal = SIGURG;
int signal_fd = -1;
int wake_pipe[2] = {-1, -1};
int quit_pipe[2] = {-1, -1};
pthread_t main_thread;
pthread_t watch_thread;
bool watching = false;

alignas(16) char signal_stack[64 * 1024];

template <typename F> void for_each_stop_signal(F f) {
    for (const int s : fixed_stop_signals)
        f(s);
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s)
        f(s);
}

sigset_t stop_signal_set() {
    sigset_t set;
    sigemptyset(&set);
    for_each_stop_signal([&](int s) { sigaddset(&set, s); });
    return set;
}

// Ends the program as the signal would have, blocked here or not. Async-signal-safe.
void end_as_signal(int signal_number) {
    ::signal(signal_number, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal_number);
    ::raise(signal_number);
    ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
}

void write_all(int fd, const char* text, std::size_t length) {
    std::size_t done = 0;
    while (done < length) {
        const ssize_t n = ::write(fd, text + done, length - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
}

// The first stop signal is the one the program ends as.
extern "C" void on_stop(int signal_number) {
    int none = 0;
    pending_stop.compare_exchange_strong(none, signal_number);
}

extern "C" void on_interrupt(int) {}

extern "C" void on_resize(int) {
    pending_resize = 1;
}

extern "C" void on_crash(int signal_number) {
    if (restore_armed.exchange(0)) {
        write_all(output_fd, emergency_text, emergency_length);
        ::tcsetattr(input_fd, TCSAFLUSH, &emergency_modes);
        if (const CrashRescue rescue = crash_rescue.exchange(nullptr)) {
            const std::size_t n = rescue(crash_note, sizeof crash_note);
            if (emergency_error_fd >= 0) write_all(emergency_error_fd, crash_note, n);
        }
    }
    // The handler was reset on entry, so this ends the program as the signal would have.
    ::raise(signal_number);
}

// The main thread did not come to its end in time: the rescue, the terminal given back and the
// note from here, in the order the main thread keeps, then the end as the signal.
[[noreturn]] void end_from_watch(int signal_number) {
    if (restore_armed.exchange(0)) {
        std::size_t n = 0;
        if (const CrashRescue rescue = crash_rescue.exchange(nullptr))
            n = rescue(crash_note, sizeof crash_note);
        write_all(output_fd, emergency_text, emergency_length);
        ::tcsetattr(input_fd, TCSAFLUSH, &emergency_modes);
        if (emergency_error_fd >= 0) write_all(emergency_error_fd, crash_note, n);
    }
    end_as_signal(signal_number);
    ::_exit(128 + signal_number);
}

extern "C" void* watch(void*) {
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> deadline;
    for (;;) {
        pollfd fds[2] = {{signal_fd, POLLIN, 0}, {quit_pipe[0], POLLIN, 0}};
        int timeout = -1;
        if (deadline) {
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now());
            timeout = static_cast<int>(std::max<std::int64_t>(left.count(), 0));
        }
        const int n = ::poll(fds, 2, timeout);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 || fds[1].revents) return nullptr;
        if (n == 0) {
            // The main thread has its own end in hand, or it is late and this thread ends it.
            if (ending.exchange(true)) return nullptr;
            end_from_watch(pending_stop.load());
        }
        signalfd_siginfo info;
        while (::read(signal_fd, &info, sizeof info) == sizeof info) {
            int none = 0;
            if (!pending_stop.compare_exchange_strong(none, static_cast<int>(info.ssi_signo)))
                continue;
            const char byte = 0;
            [[maybe_unused]] const ssize_t woken = ::write(wake_pipe[1], &byte, 1);
            // Not once the main thread is ending: its writes are to finish.
            if (!ending.load()) ::pthread_kill(main_thread, interrupt_signal);
            deadline = Clock::now() + grace;
        }
    }
}

void close_pair(int (&fds)[2]) {
    for (int& fd : fds) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

// False when the descriptors or the thread cannot be had: the stop signals then come to the
// key wait alone, as handlers.
bool start_watch(const sigset_t& stops) {
    signal_fd = ::signalfd(-1, &stops, SFD_NONBLOCK | SFD_CLOEXEC);
    if (signal_fd >= 0 && ::pipe2(wake_pipe, O_NONBLOCK | O_CLOEXEC) == 0 &&
        ::pipe2(quit_pipe, O_CLOEXEC) == 0) {
        main_thread = ::pthread_self();
        if (::pthread_create(&watch_thread, nullptr, watch, nullptr) == 0) return true;
    }
    if (signal_fd >= 0) ::close(signal_fd);
    signal_fd = -1;
    close_pair(wake_pipe);
    close_pair(quit_pipe);
    return false;
}

void stop_watch() {
    const char byte = 0;
    [[maybe_unused]] const ssize_t told = ::write(quit_pipe[1], &byte, 1);
    ::pthread_join(watch_thread, nullptr);
    ::close(signal_fd);
    signal_fd = -1;
    close_pair(wake_pipe);
    close_pair(quit_pipe);
}

void set_handler(int signal_number, void (*handler)(int), int flags,
                 const sigset_t* mask = nullptr) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    if (mask)
        action.sa_mask = *mask;
    else
        sigemptyset(&action.sa_mask);
    ::sigaction(signal_number, &action, &previous[signal_number]);
}

} // namespace

void set_crash_rescue(CrashRescue rescue) {
    crash_rescue = rescue;
}

void install_signals() {
    if (installed) return;
    installed = true;
    for (const int s : ignored_signals)
        ::signal(s, SIG_IGN);

    sigset_t blocked = stop_signal_set();
    sigaddset(&blocked, SIGWINCH);
    // Threads started from here on (the audio thread) inherit the mask, so the signals
    // always wake the main thread's sleep.
    ::pthread_sigmask(SIG_BLOCK, &blocked, &previous_mask);
    sleep_mask = previous_mask;
    for_each_stop_signal([](int s) { sigdelset(&sleep_mask, s); });
    sigdelset(&sleep_mask, SIGWINCH);

    pending_stop = 0;
    pending_resize = 0;
    ending = false;
    // One stop signal's handler at a time, so that the first is the one kept.
    for_each_stop_signal([&](int s) { set_handler(s, on_stop, 0, &blocked); });
    // The painter follows the new size.
    set_handler(SIGWINCH, on_resize, 0);
    // Without SA_RESTART, so that the call it finds the main thread in gives up.
    set_handler(interrupt_signal, on_interrupt, 0);
    // A PC program cannot be suspended, and resuming would not restore libtermkey's modes.
    set_handler(SIGTSTP, SIG_IGN, 0);

    stack_t stack{};
    stack.ss_sp = signal_stack;
    stack.ss_size = sizeof signal_stack;
    ::sigaltstack(&stack, nullptr);
    for (const int s : crash_signals)
        set_handler(s, on_crash, SA_RESETHAND | SA_NODEFER | SA_ONSTACK);

    // With the watch the stop signals stay held in the key wait too: the watch takes them all.
    watching = start_watch(stop_signal_set());
    if (watching) for_each_stop_signal([](int s) { sigaddset(&sleep_mask, s); });
}

void remove_signals() {
    if (!installed) return;
    installed = false;
    restore_armed = 0;
    if (watching) stop_watch();
    watching = false;
    ::sigaction(interrupt_signal, &previous[interrupt_signal], nullptr);
    for (const int s : crash_signals)
        ::sigaction(s, &previous[s], nullptr);
    for_each_stop_signal([](int s) { ::sigaction(s, &previous[s], nullptr); });
    ::sigaction(SIGWINCH, &previous[SIGWINCH], nullptr);
    ::sigaction(SIGTSTP, &previous[SIGTSTP], nullptr);
    sigset_t mask = previous_mask;
    if (holding) for_each_stop_signal([&](int s) { sigaddset(&mask, s); });
    ::pthread_sigmask(SIG_SETMASK, &mask, nullptr);
}

void hold_stop_signals() {
    if (holding) return;
    holding = true;
    sigset_t stops = stop_signal_set();
    sigaddset(&stops, interrupt_signal);
    ::pthread_sigmask(SIG_BLOCK, &stops, nullptr);
    // The watch found this thread too late and is ending the program itself.
    if (ending.exchange(true))
        for (;;)
            ::pause();
}

void end_holding(int first_signal) {
    if (!holding) return;
    holding = false;
    // A signal the watch took while the program was ending.
    if (!first_signal) first_signal = pending_stop.load();
    if (first_signal) {
        // Only the first signal is let through, so the end is that signal's, whatever came next.
        end_as_signal(first_signal);
    }
    // A signal that came while the program was ending ends it now, as it would have.
    const sigset_t stops = stop_signal_set();
    ::pthread_sigmask(SIG_UNBLOCK, &stops, nullptr);
}

void arm_crash_restore(std::string_view text, const termios& modes, int error_descriptor) {
    emergency_length = std::min(text.size(), sizeof emergency_text);
    std::memcpy(emergency_text, text.data(), emergency_length);
    emergency_modes = modes;
    emergency_error_fd = error_descriptor;
    restore_armed = 1;
}

void disarm_crash_restore() {
    restore_armed = 0;
}

int stop_signal() {
    return pending_stop.load();
}

int wake_descriptor() {
    return wake_pipe[0];
}

bool take_resize() {
    if (!pending_resize) return false;
    pending_resize = 0;
    return true;
}

bool resize_pending() {
    return pending_resize != 0;
}

const sigset_t* sleeping_mask() {
    return &sleep_mask;
}

} // namespace gbw
