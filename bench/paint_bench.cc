// SPDX-License-Identifier: MIT
// The terminal's cost of showing the display: what ScreenPainter writes for a 256-colour
// terminal, up to the bytes of one write. build/test/bench/gbw_paint_bench after scripts/test.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "core/editor.hh"
#include "frontend/terminal/status_line.hh"
#include "support/painted_screen.hh"

namespace gbw {
namespace {

// The screen shown once, so that each benchmark starts from a painted design.
struct PaintedScreen : test::PaintedScreen {
    PaintedScreen() { show(); }
};

// A typed character: one cell changes.
void paint_changed_cell(benchmark::State& state) {
    PaintedScreen screen;
    std::uint8_t character = 'A';
    for (auto _ : state) {
        character = character == 'A' ? 'B' : 'A';
        screen.machine().write_page(2 * (12 * 80 + 40), character);
        benchmark::DoNotOptimize(screen.show().data());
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
        benchmark::DoNotOptimize(screen.show().data());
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
        benchmark::DoNotOptimize(screen.show().data());
    }
}
BENCHMARK(paint_full_screen_change);

// A whole screen of random characters in random attributes painted from nothing, as after a
// resize, for a terminal of 256 colours and one of 8: the counter is the bytes it writes.
void paint_random_screen(benchmark::State& state, const char* term) {
    test::PaintedScreen screen(term);
    std::mt19937 random(1);
    for (int offset = 0; offset < 2 * screen_rows * 80; ++offset)
        screen.machine().write_page(offset, static_cast<std::uint8_t>(random()));
    std::size_t bytes = 0;
    for (auto _ : state) {
        screen.painter().invalidate();
        bytes = screen.show().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK_CAPTURE(paint_random_screen, 256_colours, "tmux-256color");
BENCHMARK_CAPTURE(paint_random_screen, 8_colours, "xterm");

// The status line after a typed key: made from the editor, then its changed cells painted.
void paint_status_line(benchmark::State& state) {
    PaintedScreen screen;
    Editor editor(screen.machine());
    editor.attributes.load();
    screen.machine().keep_pages();
    std::string out;
    int column = 1;
    for (auto _ : state) {
        column = column % 79 + 1;
        editor.cursor_column = Column(column);
        out.clear();
        screen.painter().paint_status(status_line(editor, {false, 0}), PaintedScreen::lines,
                                      PaintedScreen::columns, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(paint_status_line);

} // namespace
} // namespace gbw

BENCHMARK_MAIN();
