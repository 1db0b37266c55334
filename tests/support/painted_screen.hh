// SPDX-License-Identifier: MIT
#pragma once

#include <clocale>
#include <optional>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "frontend/headless/headless_host.hh"
#include "frontend/terminal/screen_painter.hh"
#include "frontend/terminal/terminal_codes.hh"
#include "frontend/terminal/terminfo.hh"
#include "platform/machine.hh"
#include "system/disk_files.hh"

namespace gbw::test {

// The painter for a terminal of `term`'s terminfo entry, 100 x 30, over a machine whose colour
// display is in 80-column text mode: for the painter's tests and benchmarks.
class PaintedScreen {
  public:
    explicit PaintedScreen(const char* term = "tmux-256color") {
        std::setlocale(LC_ALL, "C.UTF-8");
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        started_ = set_up_terminfo(term, null);
        ::close(null);
        if (!started_) return;
        codes_ = TerminalCodes::from_terminfo();
        release_terminfo();
        painter_.emplace(codes_);
        machine_.set_video_mode(video_mode::colour_80_columns);
    }
    PaintedScreen(const PaintedScreen&) = delete;
    PaintedScreen& operator=(const PaintedScreen&) = delete;

    bool started() const { return started_; }
    Machine& machine() { return machine_; }
    ScreenPainter& painter() { return *painter_; }
    TerminalCodes& codes() { return codes_; }
    static constexpr int lines = 30;
    static constexpr int columns = 100;

    // What one present of the program writes: the changed cells, then the cursor.
    const std::string& show() {
        out_.clear();
        painter_->paint(machine_, machine_.take_page_changes(), lines, columns, out_);
        painter_->place_cursor(machine_, out_);
        return out_;
    }

  private:
    HeadlessHost host_;
    DiskFiles files_;
    Machine machine_{host_, files_};
    bool started_ = false;
    TerminalCodes codes_;
    std::optional<ScreenPainter> painter_;
    std::string out_;
};

} // namespace gbw::test
