// SPDX-License-Identifier: MIT
// Escape sequences this file writes, besides the picture's own:
//   CSI H              cursor to the top-left cell
//   APC G a=d ST       kitty graphics: delete the pictures shown
#include "picture_overlay.hh"

#include "picture_probe.hh"

namespace gbw {

namespace {

// How long answers that missed the wait for them are still looked for among the keys.
constexpr std::chrono::seconds late_answers{10};

} // namespace

std::string PictureOverlay::picture_of(const Machine& machine, int in_fd, int out_fd,
                                       std::string& typed) {
    typed.clear();
    if (!drawer_) return {};
    if (!terminal_) {
        const std::string answers = ask_for_pictures(in_fd, out_fd, picture_answer_limit);
        typed = without_answers(answers, &unfinished_);
        terminal_ = pictures_of(out_fd, answers);
        if (!terminal_->answered) {
            late_until_ = std::chrono::steady_clock::now() + late_answers;
            heard_ = answers;
            terminal_fd_ = out_fd;
        }
    }
    const Adapter& adapter = machine.active_adapter();
    if (terminal_->protocol == PictureProtocol::none || adapter.graphics()) return {};
    const auto cells = adapter.memory().first(std::size_t(2 * screen_rows * adapter.columns()));
    if (!drawer_(cells, adapter.columns(), adapter.kind(), terminal_->protocol, picture_))
        return {};
    const PixelSize size = picture_size(terminal_->protocol, picture_);
    const PixelSize window = terminal_->window;
    if (window != PixelSize{} && (size.width > window.width || size.height > window.height))
        return {};
    return "\x1b[H" + picture_stream(terminal_->protocol, picture_, size);
}

std::string PictureOverlay::keys_among_late_answers(std::string_view read) {
    const std::string bytes = unfinished_ + std::string(read);
    heard_ += read;
    if (answers_complete(heard_)) {
        late_until_.reset();
        terminal_ = pictures_of(terminal_fd_, heard_);
        heard_.clear();
    }
    return without_answers(bytes, late_until_ ? &unfinished_ : nullptr);
}

std::string_view PictureOverlay::removal() const {
    return terminal_ && terminal_->protocol == PictureProtocol::kitty ? "\x1b_Ga=d\x1b\\" : "";
}

} // namespace gbw
