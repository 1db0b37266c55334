// SPDX-License-Identifier: MIT
// Costs of one screen to PNG: drawn and written here, and through the image export program as
// the export command does it.
#include <benchmark/benchmark.h>

#include "cli/png_export.hh"
#include "image/screen_png.hh"

namespace gbw {
namespace {

// A busy screen: every character in every attribute, so the image compresses poorly.
std::vector<std::uint8_t> busy_screen() {
    std::vector<std::uint8_t> cells(80 * 25 * 2);
    for (std::size_t i = 0; i < cells.size(); i += 2) {
        cells[i] = std::uint8_t(i / 2 * 7);
        cells[i + 1] = std::uint8_t(i / 2 * 13 & 0x7F);
    }
    return cells;
}

void screen_to_png(benchmark::State& state) {
    const std::vector<std::uint8_t> cells = busy_screen();
    const auto blink = BlinkFrames(state.range(0));
    const int scale = int(state.range(1));
    std::vector<std::uint8_t> png;
    std::string error;
    for (auto _ : state) {
        screen_png(cells, {80, DisplayKind::colour, false}, blink, scale, png, error);
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["bytes"] = double(png.size());
}
BENCHMARK(screen_to_png)
    ->ArgNames({"blink", "scale"})
    ->Args({int(BlinkFrames::visible), 1})
    ->Args({int(BlinkFrames::both), 1})
    ->Args({int(BlinkFrames::visible), 2})
    ->Unit(benchmark::kMillisecond);

void screen_to_png_through_export_program(benchmark::State& state) {
    const std::vector<std::uint8_t> cells = busy_screen();
    std::vector<std::uint8_t> png;
    std::string error;
    for (auto _ : state) {
        export_png_with(GBW_PNG_HELPER, cells, 80, DisplayKind::colour, {}, png, error);
        benchmark::DoNotOptimize(png.data());
    }
}
BENCHMARK(screen_to_png_through_export_program)->Unit(benchmark::kMillisecond);

// A screen of an export of many, all through one run of the program.
void screen_to_png_through_a_running_export_program(benchmark::State& state) {
    const std::vector<std::uint8_t> cells = busy_screen();
    std::vector<std::uint8_t> png;
    std::string error;
    PngExporter exporter({}, GBW_PNG_HELPER);
    for (auto _ : state) {
        exporter.draw(cells, 80, DisplayKind::colour, png, error);
        benchmark::DoNotOptimize(png.data());
    }
}
BENCHMARK(screen_to_png_through_a_running_export_program)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace gbw
