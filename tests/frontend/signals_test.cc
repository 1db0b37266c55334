// SPDX-License-Identifier: MIT
// A stop signal while the main thread is busy or blocked, in a child process of the test: the
// program ends within a second, as the signal, with the rescue, the terminal and the note.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "frontend/terminal/signals.hh"

namespace gbw {
namespace {

// Forks a child that arms the signal handling and then blocks or spins, sends it stop signals, and
// checks how it dies. The parent waits for a byte on the ready pipe, so no signal goes out before
// the handling is installed, then polls for the child's death. What the child leaves in two pipes
// and a temporary file shows which path ended it: the signals' thread writes the restore text, the
// rescue note and the design, while the main thread's own end writes only its own note.
constexpr std::string_view restore_text = "<terminal back>";
constexpr std::string_view rescue_note = "<the design is kept>\n";
constexpr std::string_view own_end_note = "<own end>\n";

// Set before each fork, so the child inherits the open descriptor and its rescue can write without
// opening anything.
int rescue_fd = -1;

// Leaves the design in the temporary file, then copies at most capacity bytes of the note and
// returns the copied length; no terminating null is added.
std::size_t rescue(char* note, std::size_t capacity) {
    [[maybe_unused]] const ssize_t n = ::write(rescue_fd, "design", 6);
    const std::size_t length = std::min(capacity, rescue_note.size());
    std::memcpy(note, rescue_note.data(), length);
    return length;
}

enum class Work { read_again_after_eintr, busy, read_once };

// The child: the editor's signals, then the work, which does not come back unless it gave up.
[[noreturn]] void child(Work work, int ready_fd) {
    install_signals();
    set_crash_rescue(rescue);
    // Standard input is /dev/null, so the tty modes go nowhere.
    arm_crash_restore(restore_text, termios{}, STDERR_FILENO);
    // The child keeps both ends open and writes nothing, so a read blocks instead of seeing end of
    // file.
    int never_written[2];
    if (::pipe(never_written) != 0) ::_exit(90);
    [[maybe_unused]] const ssize_t told = ::write(ready_fd, "r", 1);
    char byte;
    switch (work) {
    case Work::read_again_after_eintr:
        for (;;)
            [[maybe_unused]] const ssize_t n = ::read(never_written[0], &byte, 1);
    case Work::busy:
        // The volatile counter keeps the compiler from dropping the endless loop, which makes no
        // system call that a signal could interrupt.
        for (volatile unsigned long turns = 0;;) {
            const unsigned long next = turns + 1;
            turns = next;
        }
    case Work::read_once:
        // An interrupted read returns here once, and the break leads to the main thread's own end
        // below.
        [[maybe_unused]] const ssize_t n = ::read(never_written[0], &byte, 1);
        break;
    }
    // The program's own end, as at the key wait.
    hold_stop_signals();
    [[maybe_unused]] const ssize_t said =
        ::write(STDERR_FILENO, own_end_note.data(), own_end_note.size());
    end_holding(stop_signal());
    ::_exit(91);
}

// Reads up to end of file, which comes on a pipe only when every write end is closed; hence the
// parent closes its copies after the fork.
std::string read_all(int fd) {
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

TEST(StopSignals, EndTheProgramWhateverItsMainThreadDoes) {
    const struct {
        const char* what;
        Work work;
        std::vector<int> signals;
        // With two signals sent, the first one decides: SIGHUP then SIGTERM must end as SIGHUP.
        int ends_as;
        bool own_end; // the main thread's own end, not the signals' thread's
    } cases[] = {
        {"a read tried again after each interruption",
         Work::read_again_after_eintr,
         {SIGTERM},
         SIGTERM,
         false},
        {"a loop that never waits", Work::busy, {SIGHUP, SIGTERM}, SIGHUP, false},
        {"a read that gives up when interrupted", Work::read_once, {SIGTERM}, SIGTERM, true},
        {"a read that gives up, two signals", Work::read_once, {SIGINT, SIGTERM}, SIGINT, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        char rescue_path[] = "/tmp/gbw_signals_XXXXXX";
        rescue_fd = ::mkstemp(rescue_path);
        ASSERT_GE(rescue_fd, 0);
        int out[2], err[2], ready[2];
        ASSERT_EQ(::pipe(out), 0);
        ASSERT_EQ(::pipe(err), 0);
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const int null = ::open("/dev/null", O_RDONLY);
            ::dup2(null, STDIN_FILENO);
            ::dup2(out[1], STDOUT_FILENO);
            ::dup2(err[1], STDERR_FILENO);
            child(c.work, ready[1]);
        }
        ::close(out[1]);
        ::close(err[1]);
        ::close(ready[1]);
        char byte;
        // A child that exits early closes the last write end, so this read returns 0 and fails the
        // test instead of hanging.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        // Into its read or loop.
        ::usleep(50'000);
        const auto sent = std::chrono::steady_clock::now();
        for (const int s : c.signals)
            ::kill(pid, s);
        int status = 0;
        // Polling without blocking lets a stuck child be killed after five seconds; its SIGKILL
        // status then fails the checks below.
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() - sent > std::chrono::seconds(5)) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                break;
            }
            ::usleep(1000);
        }
        const auto took = std::chrono::steady_clock::now() - sent;
        EXPECT_LT(took, std::chrono::seconds(1))
            << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
        // Rules out an ordinary exit, such as the child's codes 90 and 91.
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), c.ends_as);
        EXPECT_EQ(read_all(out[0]), c.own_end ? "" : std::string(restore_text));
        EXPECT_EQ(read_all(err[0]), c.own_end ? own_end_note : rescue_note);
        // Opened afresh because rescue_fd shares its file offset with the child: after the six
        // bytes of the design, a read through it would start at the end.
        const int rescued = ::open(rescue_path, O_RDONLY);
        EXPECT_EQ(read_all(rescued), c.own_end ? "" : "design");
        ::close(rescued);
        ::unlink(rescue_path);
        for (const int fd : {out[0], err[0], ready[0], rescue_fd})
            ::close(fd);
    }
}

} // namespace
} // namespace gbw
