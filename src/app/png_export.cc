#include "png_export.hh"

#include <array>
#include <cerrno>
#include <climits>

#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace gbw {

namespace {

constexpr const char* helper_name = "glyphboardwright-png";

bool executable(const std::string& path) {
    return access(path.c_str(), X_OK) == 0;
}

// A descriptor closed when it goes out of scope.
struct Descriptor {
    int fd = -1;
    Descriptor() = default;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { close(); }
    void close() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
};

// Sockets rather than pipes: a helper that ends early gives an error, not SIGPIPE.
bool socket_pair(Descriptor& ours, Descriptor& theirs) {
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return false;
    ours.fd = fds[0];
    theirs.fd = fds[1];
    return true;
}

std::string first_line(const std::string& text) {
    const std::string line = text.substr(0, text.find('\n'));
    return line.empty() ? "the image export program failed" : line;
}

const char* blink_name(BlinkPhase phase) {
    switch (phase) {
    case BlinkPhase::off:
        return "off";
    case BlinkPhase::animate:
        return "animate";
    default:
        return "on";
    }
}

// Feeds input to the helper while it answers, so neither waits on the other.
bool exchange(Descriptor& input, std::span<const std::uint8_t> bytes, Descriptor& output,
              std::vector<std::uint8_t>& out, Descriptor& errors, std::string& err) {
    std::size_t sent = 0;
    if (bytes.empty()) shutdown(input.fd, SHUT_WR);
    while (output.fd >= 0 || errors.fd >= 0) {
        std::array<pollfd, 3> fds{{{output.fd, POLLIN, 0},
                                   {errors.fd, POLLIN, 0},
                                   {sent < bytes.size() ? input.fd : -1, POLLOUT, 0}}};
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (fds[2].revents != 0) {
            const ssize_t n =
                send(input.fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n > 0) sent += std::size_t(n);
            if (n < 0 && errno != EINTR && errno != EAGAIN) sent = bytes.size();
            if (sent == bytes.size()) shutdown(input.fd, SHUT_WR);
        }
        std::array<std::uint8_t, 65536> buffer;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].revents == 0) continue;
            Descriptor& from = i == 0 ? output : errors;
            const ssize_t n = read(from.fd, buffer.data(), buffer.size());
            if (n > 0 && i == 0) out.insert(out.end(), buffer.data(), buffer.data() + n);
            if (n > 0 && i == 1) err.append(buffer.data(), buffer.data() + n);
            if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) from.close();
        }
    }
    return true;
}

} // namespace

std::string png_helper_path() {
    std::array<char, PATH_MAX> self{};
    const ssize_t length = readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (length > 0) {
        std::string folder(self.data(), std::size_t(length));
        folder.erase(folder.rfind('/') + 1);
        for (const std::string& path :
             {folder + helper_name, folder + GBW_LIBEXEC_FROM_BIN "/" + helper_name})
            if (executable(path)) return path;
    }
    const std::string installed = std::string(GBW_LIBEXEC_DIR "/") + helper_name;
    return executable(installed) ? installed : std::string();
}

bool export_png(std::span<const std::uint8_t> cells, int columns, DisplayKind display,
                const PngOptions& options, std::vector<std::uint8_t>& png, std::string& error) {
    const std::string helper = png_helper_path();
    if (helper.empty()) {
        error = std::string("the image export program ") + helper_name + " is not installed";
        return false;
    }
    return export_png_with(helper, cells, columns, display, options, png, error);
}

bool export_png_with(const std::string& helper, std::span<const std::uint8_t> cells, int columns,
                     DisplayKind display, const PngOptions& options, std::vector<std::uint8_t>& png,
                     std::string& error) {
    png.clear();
    error.clear();
    const std::string columns_text = std::to_string(columns);
    const std::string scale_text = std::to_string(options.scale);
    std::vector<const char*> arguments{
        helper.c_str(),
        "--columns",
        columns_text.c_str(),
        "--display",
        display == DisplayKind::colour ? "colour" : "monochrome",
        "--blink",
        blink_name(options.blink),
        "--scale",
        scale_text.c_str(),
    };
    if (options.nine_dots) arguments.push_back("--nine-dots");
    arguments.push_back(nullptr);

    Descriptor input, child_input, output, child_output, errors, child_errors;
    if (!socket_pair(input, child_input) || !socket_pair(output, child_output) ||
        !socket_pair(errors, child_errors)) {
        error = "cannot start the image export program";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, child_input.fd, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, child_output.fd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, child_errors.fd, STDERR_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, helper.c_str(), &actions, nullptr,
                                    const_cast<char* const*>(arguments.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    child_input.close();
    child_output.close();
    child_errors.close();
    if (spawned != 0) {
        error = "cannot start the image export program " + helper;
        return false;
    }

    std::string messages;
    const bool exchanged = exchange(input, cells, output, png, errors, messages);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!exchanged || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || png.empty()) {
        png.clear();
        error = first_line(messages);
        return false;
    }
    return true;
}

} // namespace gbw
