// SPDX-License-Identifier: MIT
#include "helper_process.hh"

#include <array>
#include <cerrno>
#include <climits>

#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs a child program joined to this one by three Unix socket pairs, one for each standard
// stream. start makes the pairs and spawns the child, send and receive carry a request and its
// answer, and finish closes what is open and reaps the child. A descriptor or pid_ of -1 means
// nothing is held, so finish may be called at any time and more than once.
extern char** environ;

namespace gbw {

namespace {

void close_descriptor(int& fd) {
    if (fd >= 0) ::close(fd);
    // Forgetting the number keeps a second call from closing a descriptor the system has since
    // given to something else.
    fd = -1;
}

bool socket_pair(int& ours, int& theirs) {
    int fds[2];
    // Close-on-exec leaves the child only the copies dup2 makes. If it inherited our end of its
    // input, it would never see that input end.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return false;
    ours = fds[0];
    theirs = fds[1];
    return true;
}

} // namespace

HelperProcess::~HelperProcess() {
    finish();
}

bool HelperProcess::start(const std::string& program, const std::vector<std::string>& arguments) {
    finish();
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int child_input = -1, child_output = -1, child_errors = -1;
    bool started = socket_pair(input_, child_input) && socket_pair(output_, child_output) &&
                   socket_pair(errors_, child_errors);
    if (started) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, child_input, STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, child_output, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, child_errors, STDERR_FILENO);
        pid_t pid = -1;
        started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        if (started) pid_ = pid;
    }
    // The child has its own copies by now. While ours stayed open, reading output_ or errors_
    // would not reach an end after the child exits.
    close_descriptor(child_input);
    close_descriptor(child_output);
    close_descriptor(child_errors);
    if (!started) finish();
    return started;
}

bool HelperProcess::send(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        if (input_ < 0) return false;
        const ssize_t n = ::send(input_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes = bytes.subspan(std::size_t(n));
    }
    return true;
}

bool HelperProcess::receive(std::vector<std::uint8_t>& answer,
                            const std::function<bool(const std::vector<std::uint8_t>&)>& whole) {
    answer.clear();
    std::array<std::uint8_t, 65536> buffer;
    while (!whole(answer)) {
        if (output_ < 0) return false;
        // A closed errors_ is -1, which poll skips with revents 0, so the answer can still arrive
        // after the standard error has ended.
        std::array<pollfd, 2> fds{{{output_, POLLIN, 0}, {errors_, POLLIN, 0}}};
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].revents == 0) continue;
            int& from = i == 0 ? output_ : errors_;
            const ssize_t n = ::read(from, buffer.data(), buffer.size());
            if (n > 0 && i == 0) answer.insert(answer.end(), buffer.data(), buffer.data() + n);
            if (n > 0 && i == 1) messages_.append(buffer.data(), buffer.data() + n);
            // After the output ends, whole(answer) is tested once more before receive gives up, so
            // an answer completed by the last bytes still counts.
            if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) close_descriptor(from);
        }
    }
    return true;
}

void HelperProcess::stop_talking() {
    close_descriptor(input_);
    close_descriptor(output_);
    std::array<char, 4096> buffer;
    while (errors_ >= 0) {
        const ssize_t n = ::read(errors_, buffer.data(), buffer.size());
        if (n > 0) messages_.append(buffer.data(), std::size_t(n));
        if (n == 0 || (n < 0 && errno != EINTR)) close_descriptor(errors_);
    }
}

void HelperProcess::finish() {
    // This must come before the wait: a child reading until its input ends would otherwise not
    // exit.
    close_descriptor(input_);
    if (pid_ > 0) {
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
    pid_ = -1;
    close_descriptor(output_);
    close_descriptor(errors_);
}

bool is_program(const std::string& path) {
    return access(path.c_str(), X_OK) == 0;
}

std::string own_folder() {
    std::array<char, PATH_MAX> self{};
    const ssize_t length = readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (length <= 0) return {};
    std::string folder(self.data(), std::size_t(length));
    // Cuts after the last slash: /usr/bin/tool gives /usr/bin/.
    folder.erase(folder.rfind('/') + 1);
    return folder;
}

} // namespace gbw
