// SPDX-License-Identifier: MIT
// The terminal's cost of showing the display: what ScreenPainter writes for a 256-colour
// terminal, up to the bytes of one write. build/test/bench/gbw_paint_bench after scripts/test.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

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
// resize: the counter is the bytes it writes.
void paint_random_screen(benchmark::State& state) {
    test::PaintedScreen screen;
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
BENCHMARK(paint_random_screen);

} // namespace
} // namespace gbw

BENCHMARK_MAIN();
