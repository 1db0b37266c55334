#pragma once

#define NCURSES_NOMACROS
#include <curses.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "frontend/headless/headless_host.hh"
#include "frontend/terminal/screen_painter.hh"
#include "platform/disk_files.hh"
#include "platform/machine.hh"

namespace gbw::test {

// ncurses on a 100 x 30 xterm whose output goes nowhere, and the painter over a machine whose
// colour display is in 80-column text mode: for the painter's tests and benchmarks.
class PaintedScreen {
  public:
    PaintedScreen() {
        std::setlocale(LC_ALL, "C.UTF-8");
        ::setenv("LINES", "30", 1);
        ::setenv("COLUMNS", "100", 1);
        out_ = std::fopen("/dev/null", "w");
        in_ = std::fopen("/dev/null", "r");
        screen_ = ::newterm("xterm-256color", out_, in_);
        if (!screen_) return;
        ::start_color();
        painter_.emplace(colour_depth(COLORS, COLOR_PAIRS));
        machine_.set_video_mode(video_mode::colour_80_columns);
    }
    ~PaintedScreen() {
        if (screen_) {
            ::endwin();
            ::delscreen(screen_);
        }
        std::fclose(out_);
        std::fclose(in_);
        ::unsetenv("LINES");
        ::unsetenv("COLUMNS");
    }
    PaintedScreen(const PaintedScreen&) = delete;
    PaintedScreen& operator=(const PaintedScreen&) = delete;

    bool started() const { return screen_ != nullptr; }
    Machine& machine() { return machine_; }
    ScreenPainter& painter() { return *painter_; }
    // Paints, then shows it as the terminal does, so that ncurses forgets what was touched.
    void show() {
        painter_->paint(machine_);
        ::wnoutrefresh(stdscr);
        ::doupdate();
    }

  private:
    HeadlessHost host_;
    DiskFiles files_;
    Machine machine_{host_, files_};
    std::FILE* out_ = nullptr;
    std::FILE* in_ = nullptr;
    SCREEN* screen_ = nullptr;
    std::optional<ScreenPainter> painter_;
};

} // namespace gbw::test
