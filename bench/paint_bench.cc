// The terminal's cost of showing the display: ScreenPainter into ncurses, and ncurses' update
// of a 256-colour xterm written to /dev/null. build/test/bench/gbw_paint_bench after
// scripts/test.
#include <benchmark/benchmark.h>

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

namespace gbw {
namespace {

// ncurses on an xterm of 100 x 30 whose output goes nowhere, with the colour display in
// 80-column text mode.
class PaintedScreen {
  public:
    PaintedScreen() {
        std::setlocale(LC_ALL, "C.UTF-8");
        ::setenv("LINES", "30", 1);
        ::setenv("COLUMNS", "100", 1);
        out_ = std::fopen("/dev/null", "w");
        in_ = std::fopen("/dev/null", "r");
        screen_ = ::newterm("xterm-256color", out_, in_);
        ::start_color();
        painter_.emplace(colour_depth(COLORS, COLOR_PAIRS));
        machine_.set_video_mode(video_mode::colour_80_columns);
        show();
    }
    ~PaintedScreen() {
        ::endwin();
        ::delscreen(screen_);
        std::fclose(out_);
        std::fclose(in_);
    }
    PaintedScreen(const PaintedScreen&) = delete;
    PaintedScreen& operator=(const PaintedScreen&) = delete;

    Machine& machine() { return machine_; }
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

// A typed character: one cell changes.
void paint_changed_cell(benchmark::State& state) {
    PaintedScreen screen;
    std::uint8_t character = 'A';
    for (auto _ : state) {
        character = character == 'A' ? 'B' : 'A';
        screen.machine().write_page(2 * (12 * 80 + 40), character);
        screen.show();
    }
}
BENCHMARK(paint_changed_cell);

// Only the cursor moved: no cell is drawn.
void paint_unchanged_screen(benchmark::State& state) {
    PaintedScreen screen;
    int column = 0;
    for (auto _ : state) {
        column = (column + 1) % 80;
        screen.machine().set_cursor_position(12, column);
        screen.show();
    }
}
BENCHMARK(paint_unchanged_screen);

// Every cell changes its character and its attribute, as a load or a clear does.
void paint_full_screen_change(benchmark::State& state) {
    PaintedScreen screen;
    bool odd = false;
    for (auto _ : state) {
        odd = !odd;
        for (int cell = 0; cell < screen_rows * 80; ++cell) {
            screen.machine().write_page(2 * cell, odd ? 0xB1 : 'x');
            screen.machine().write_page(2 * cell + 1, odd ? 0x1E : 0x07);
        }
        screen.show();
    }
}
BENCHMARK(paint_full_screen_change);

} // namespace
} // namespace gbw

BENCHMARK_MAIN();
