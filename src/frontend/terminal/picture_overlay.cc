// SPDX-License-Identifier: MIT
// Escape sequences this file writes, besides the picture's own:
//   CSI H              cursor to the top-left cell
//   APC G a=d ST       kitty graphics: delete the pictures shown
#include "picture_overlay.hh"

#include "picture_probe.hh"

namespace gbw {

std::string PictureOverlay::picture_of(const Machine& machine, int in_fd, int out_fd,
                                       std::string& typed) {
    typed.clear();
    if (!drawer_) return {};
    if (!terminal_) {
        const std::string answers = ask_for_pictures(in_fd, out_fd, picture_answer_limit);
        typed = without_answers(answers);
        terminal_ = pictures_of(out_fd, answers);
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

std::string_view PictureOverlay::removal() const {
    return terminal_ && terminal_->protocol == PictureProtocol::kitty ? "\x1b_Ga=d\x1b\\" : "";
}

} // namespace gbw
