// SPDX-License-Identifier: MIT
#include "command_signals.hh"

#include <csignal>

#include "atomic_file.hh"

namespace gbw {

namespace {

// The signals that end a process unless it handles them, and that it can handle.
constexpr int ending_signals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM,   SIGXCPU,
                                  SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF};

void end_cleanly(int signal_number) {
    remove_temporary_names();
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

} // namespace

void set_command_signals() {
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_DFL);
    for (const int signal_number : ending_signals) {
        struct sigaction action {};
        // One ignored by the caller (nohup's SIGHUP) stays ignored.
        if (::sigaction(signal_number, nullptr, &action) != 0 || action.sa_handler == SIG_IGN)
            continue;
        action.sa_handler = end_cleanly;
        sigemptyset(&action.sa_mask);
        for (const int other : ending_signals)
            sigaddset(&action.sa_mask, other);
        action.sa_flags = SA_RESETHAND;
        ::sigaction(signal_number, &action, nullptr);
    }
}

} // namespace gbw
