/*
 * Draws screens as PNG images by way of a separate helper program. An exporter holds a fixed
 * number of slots, each with at most one running helper joined to it by three socket pairs for
 * requests, answers and error text. submit sends a screen to a free slot and notes the slot in a
 * queue; collect reads the answer of the slot at the front, so pictures come back in the order the
 * screens were sent. Helpers start on first use, serve one request after another, and end when
 * their input is closed.
 */
#include "png_export.hh"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <utility>

#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "image/png_requests.hh"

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
    // A copy would close the same number a second time, when it might already belong to another
    // file.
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
    // SOCK_CLOEXEC keeps these ends out of other programs started later. A helper that inherited
    // another's input would hold it open, and that one would not see its requests end.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return false;
    ours.fd = fds[0];
    theirs.fd = fds[1];
    return true;
}

std::string first_line(const std::string& text) {
    const std::string line = text.substr(0, text.find('\n'));
    // Text without a line break is taken whole; empty text, or text that starts with a line break,
    // gets the general message.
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

constexpr std::size_t answer_header_length = png_requests::answer_header_length;

// Whether the answer so far holds all that its header says follows it.
bool whole(const std::vector<std::uint8_t>& answer) {
    // The first byte is the status and the length follows it. The size is tested first, so the
    // length is not read from bytes that have yet to arrive and the subtraction cannot wrap below
    // zero.
    return answer.size() >= answer_header_length &&
           answer.size() - answer_header_length >= png_requests::length_at(answer.data() + 1);
}

} // namespace

struct PngExporter::Run {
    pid_t pid = 0;
    Descriptor input, output, errors;
    std::string messages; // what the program said on its standard error

    // Sends the request while reading the answer, so neither side waits on the other; reads
    // the program's standard error as it comes. False when the program ends before answering.
    bool exchange(std::span<const std::uint8_t> request, std::vector<std::uint8_t>& answer);
};

bool PngExporter::Run::exchange(std::span<const std::uint8_t> request,
                                std::vector<std::uint8_t>& answer) {
    answer.clear();
    std::size_t sent = 0;
    while (!whole(answer)) {
        if (output.fd < 0) return false;
        // poll skips an entry whose descriptor is -1. That covers the error stream once it is
        // closed, and the input once the request is sent; collect passes an empty request, so
        // there the input is left out from the start.
        std::array<pollfd, 3> fds{{{output.fd, POLLIN, 0},
                                   {errors.fd, POLLIN, 0},
                                   {sent < request.size() ? input.fd : -1, POLLOUT, 0}}};
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (fds[2].revents != 0) {
            const ssize_t n =
                send(input.fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
            if (n > 0) sent += std::size_t(n);
            // The program has gone; its output ends next.
            if (n < 0 && errno != EINTR && errno != EAGAIN) sent = request.size();
        }
        std::array<std::uint8_t, 65536> buffer;
        for (int i = 0; i < 2; ++i) {
            // A hang-up sets revents as well, so the read below runs, returns 0 and closes the
            // descriptor. With the output closed, the loop ends at its next turn unless the answer
            // is whole.
            if (fds[i].revents == 0) continue;
            Descriptor& from = i == 0 ? output : errors;
            const ssize_t n = read(from.fd, buffer.data(), buffer.size());
            if (n > 0 && i == 0) answer.insert(answer.end(), buffer.data(), buffer.data() + n);
            if (n > 0 && i == 1) messages.append(buffer.data(), buffer.data() + n);
            if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) from.close();
        }
    }
    // More bytes than the header announced also count as failure, since one request has exactly
    // one answer.
    return answer.size() == answer_header_length + png_requests::length_at(answer.data() + 1);
}

// Looks beside the running program, then in the libexec folder relative to it, then in the
// installed one, and takes the first that can be executed. From "/usr/bin/name" the folder kept is
// "/usr/bin/", its slash included. The result is empty if none is found, which start reports.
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

// A count of zero or less becomes one slot. No helper is started here, so a bad path shows only at
// the first submit.
PngExporter::PngExporter(const PngOptions& options, std::string helper, int runs)
    : options_(options), helper_(std::move(helper)), runs_(std::size_t(std::max(1, runs))) {}

PngExporter::PngExporter(const PngOptions& options, int runs)
    : PngExporter(options, png_helper_path(), runs) {}

PngExporter::~PngExporter() {
    for (auto& run : runs_)
        finish(run);
}

std::unique_ptr<PngExporter::Run> PngExporter::start(std::string& error) const {
    if (helper_.empty()) {
        error = std::string("the image export program ") + helper_name + " is not installed";
        return nullptr;
    }
    const std::string scale_text = std::to_string(options_.scale);
    // Holds bare pointers, so helper_ and scale_text must stay unchanged until the spawn. The null
    // added last ends the list, as posix_spawn requires.
    std::vector<const char*> arguments{
        helper_.c_str(), "--blink", blink_name(options_.blink), "--scale", scale_text.c_str(),
    };
    if (options_.nine_dots) arguments.push_back("--nine-dots");
    arguments.push_back(nullptr);

    auto run = std::make_unique<Run>();
    Descriptor child_input, child_output, child_errors;
    if (!socket_pair(run->input, child_input) || !socket_pair(run->output, child_output) ||
        !socket_pair(run->errors, child_errors)) {
        error = "cannot start the image export program";
        return nullptr;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made by dup2 do not close on exec, so the helper keeps just these three sockets.
    // Our copies of its ends close when this function returns; if they stayed open, the helper's
    // exit would not show as the end of its output.
    posix_spawn_file_actions_adddup2(&actions, child_input.fd, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, child_output.fd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, child_errors.fd, STDERR_FILENO);
    const int spawned = posix_spawn(&run->pid, helper_.c_str(), &actions, nullptr,
                                    const_cast<char* const*>(arguments.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        error = "cannot start the image export program " + helper_;
        return nullptr;
    }
    return run;
}

// The end of the requests ends the program.
void PngExporter::finish(std::unique_ptr<Run>& run) {
    if (!run) return;
    run->input.close();
    int status = 0;
    // Waits until the helper has ended, so that it does not stay behind as a zombie; a signal only
    // restarts the wait.
    while (waitpid(run->pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.reset();
}

bool PngExporter::submit(std::span<const std::uint8_t> cells, int columns, DisplayKind display,
                         std::string& error) {
    error.clear();
    std::size_t idle = 0;
    // A slot is busy while its number is in order_. With three slots and order_ holding 0 and 1,
    // this stops at 2; once collect has taken 0 off the front, the next screen goes to slot 0.
    while (idle < runs_.size() && std::find(order_.begin(), order_.end(), idle) != order_.end())
        ++idle;
    if (idle == runs_.size()) {
        error = "the image export program has too many screens to draw";
        return false;
    }
    std::unique_ptr<Run>& run = runs_[idle];
    if (!run && !(run = start(error))) return false;
    const auto header = png_requests::request_header(
        display == DisplayKind::monochrome ? png_requests::monochrome : png_requests::colour,
        columns, std::uint32_t(cells.size()));
    std::vector<std::uint8_t> request(header.begin(), header.end());
    request.insert(request.end(), cells.begin(), cells.end());
    // The program is waiting for a request, so it takes this one whole; a program that has
    // gone shows in its answer.
    for (std::size_t sent = 0; sent < request.size();) {
        const ssize_t n =
            send(run->input.fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        sent += std::size_t(n);
    }
    // Queued even if the sending broke off, so true means that collect has an answer or an error
    // to give, not that the screen was drawn.
    order_.push_back(idle);
    return true;
}

bool PngExporter::collect(std::vector<std::uint8_t>& png, std::string& error) {
    png.clear();
    error.clear();
    if (order_.empty()) {
        error = "no screen was sent to the image export program";
        return false;
    }
    std::unique_ptr<Run>& run = runs_[order_.front()];
    // Taken off before the answer is read, so the slot is free again whether or not the exchange
    // succeeds.
    order_.pop_front();
    std::vector<std::uint8_t> answer;
    if (!run->exchange({}, answer)) {
        // Whatever it said before it ended says why.
        run->input.close();
        run->output.close();
        while (run->errors.fd >= 0) {
            std::array<char, 4096> buffer;
            const ssize_t n = read(run->errors.fd, buffer.data(), buffer.size());
            if (n > 0) run->messages.append(buffer.data(), std::size_t(n));
            if (n == 0 || (n < 0 && errno != EINTR)) run->errors.close();
        }
        error = first_line(run->messages);
        // Empties the slot, so the next submit that picks it starts a new helper.
        finish(run);
        return false;
    }
    const auto payload = std::span(answer).subspan(answer_header_length);
    // For any other status the payload is the error text. The helper is still running then and
    // keeps its slot for the next screen.
    if (answer[0] != png_requests::drawn) {
        error = first_line(std::string(payload.begin(), payload.end()));
        return false;
    }
    png.assign(payload.begin(), payload.end());
    return true;
}

bool PngExporter::draw(std::span<const std::uint8_t> cells, int columns, DisplayKind display,
                       std::vector<std::uint8_t>& png, std::string& error) {
    png.clear();
    // collect takes the oldest waiting answer, so the picture is this screen's only if no earlier
    // submit is still uncollected.
    return submit(cells, columns, display, error) && collect(png, error);
}

bool export_png(std::span<const std::uint8_t> cells, int columns, DisplayKind display,
                const PngOptions& options, std::vector<std::uint8_t>& png, std::string& error) {
    // The temporary exporter is destroyed when the statement ends, so each call starts a helper
    // and waits for it to finish. For many screens, one PngExporter kept by the caller saves those
    // starts.
    return PngExporter(options).draw(cells, columns, display, png, error);
}

bool export_png_with(const std::string& helper, std::span<const std::uint8_t> cells, int columns,
                     DisplayKind display, const PngOptions& options, std::vector<std::uint8_t>& png,
                     std::string& error) {
    return PngExporter(options, helper).draw(cells, columns, display, png, error);
}

} // namespace gbw
