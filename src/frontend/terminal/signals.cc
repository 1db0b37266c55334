// SPDX-License-Identifier: MIT
#include "signals.hh"

#include <algorithm>
#include <array>
#include <cstring>

#include <pthread.h>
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

volatile std::sig_atomic_t pending_stop = 0;
volatile std::sig_atomic_t pending_resize = 0;
volatile std::sig_atomic_t restore_armed = 0;
CrashRescue crash_rescue = nullptr;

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
    if (!pending_stop) pending_stop = signal_number;
}

extern "C" void on_resize(int) {
    pending_resize = 1;
}

extern "C" void on_crash(int signal_number) {
    if (restore_armed) {
        restore_armed = 0;
        write_all(output_fd, emergency_text, emergency_length);
        ::tcsetattr(input_fd, TCSAFLUSH, &emergency_modes);
        if (const CrashRescue rescue = crash_rescue) {
            crash_rescue = nullptr;
            const std::size_t n = rescue(crash_note, sizeof crash_note);
            if (emergency_error_fd >= 0) write_all(emergency_error_fd, crash_note, n);
        }
    }
    // The handler was reset on entry, so this ends the program as the signal would have.
    ::raise(signal_number);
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
    // One stop signal's handler at a time, so that the first is the one kept.
    for_each_stop_signal([&](int s) { set_handler(s, on_stop, 0, &blocked); });
    // The painter follows the new size.
    set_handler(SIGWINCH, on_resize, 0);
    // A PC program cannot be suspended, and resuming would not restore libtermkey's modes.
    set_handler(SIGTSTP, SIG_IGN, 0);

    stack_t stack{};
    stack.ss_sp = signal_stack;
    stack.ss_size = sizeof signal_stack;
    ::sigaltstack(&stack, nullptr);
    for (const int s : crash_signals)
        set_handler(s, on_crash, SA_RESETHAND | SA_NODEFER | SA_ONSTACK);
}

void remove_signals() {
    if (!installed) return;
    installed = false;
    restore_armed = 0;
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
    const sigset_t stops = stop_signal_set();
    ::pthread_sigmask(SIG_BLOCK, &stops, nullptr);
}

void end_holding(int first_signal) {
    if (!holding) return;
    holding = false;
    if (first_signal) {
        // Only the first signal is let through, so the end is that signal's, whatever came next.
        ::signal(first_signal, SIG_DFL);
        sigset_t first;
        sigemptyset(&first);
        sigaddset(&first, first_signal);
        ::raise(first_signal);
        ::pthread_sigmask(SIG_UNBLOCK, &first, nullptr);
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
    return pending_stop;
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
