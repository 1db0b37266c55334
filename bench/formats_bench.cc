// SPDX-License-Identifier: MIT
// One screen to each text format and back: build/test/bench/gbw_bench --benchmark_filter=Format
#include <benchmark/benchmark.h>

#include <string>

#include "formats/ansi_format.hh"
#include "formats/bin_format.hh"
#include "formats/html_format.hh"
#include "formats/terminal_text.hh"
#include "formats/text_format.hh"
#include "formats/xbin_format.hh"

namespace gbw {
namespace {

// A busy screen: every character, attributes changing from cell to cell.
Screen busy_screen() {
    // The blank screen supplies cells of the right size, and the loop below then overwrites each
    // byte of them.
    Screen s = Screen::blank(80, DisplayKind::colour);
    auto cells = s.cells();
    // Each cell is two bytes, character then attribute, so half the byte count is the number of
    // cells.
    for (std::size_t i = 0; i < cells.size() / 2; ++i) {
        cells[2 * i] = static_cast<std::uint8_t>(i);
        // The cast keeps the low byte. With i * 7 alone, cells 0 and 256 would share attribute 0
        // as well as character 0; i / 256 makes the second one 1792 + 1, which is attribute 1.
        cells[2 * i + 1] = static_cast<std::uint8_t>(i * 7 + i / 256);
    }
    return s;
}

// The span borrows the string's bytes without copying them, so the string must outlive it.
std::span<const std::uint8_t> bytes_of(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

void FormatAnsi(benchmark::State& state) {
    const Screen s = busy_screen();
    // The screen is built before the loop, so only the encoder is timed, and DoNotOptimize keeps
    // the unused result from letting the call be dropped.
    for (auto _ : state)
        benchmark::DoNotOptimize(encode_ansi(s));
}
BENCHMARK(FormatAnsi);

void FormatBin(benchmark::State& state) {
    const Screen s = busy_screen();
    for (auto _ : state)
        benchmark::DoNotOptimize(encode_bin(s));
}
BENCHMARK(FormatBin);

// Neighbouring cells differ in both character and attribute, so this screen offers run-length
// coding no runs.
void FormatXBinCompressed(benchmark::State& state) {
    const Screen s = busy_screen();
    for (auto _ : state)
        benchmark::DoNotOptimize(encode_xbin(s));
}
BENCHMARK(FormatXBinCompressed);

void FormatText(benchmark::State& state) {
    const Screen s = busy_screen();
    for (auto _ : state)
        benchmark::DoNotOptimize(encode_text(s));
}
BENCHMARK(FormatText);

void FormatHtml(benchmark::State& state) {
    const Screen s = busy_screen();
    for (auto _ : state)
        benchmark::DoNotOptimize(encode_html(s, "screen"));
}
BENCHMARK(FormatHtml);

void FormatTerminalText(benchmark::State& state) {
    const Screen s = busy_screen();
    for (auto _ : state)
        benchmark::DoNotOptimize(terminal_text(s, ColourDepth::palette));
}
BENCHMARK(FormatTerminalText);

void FormatAnsiImport(benchmark::State& state) {
    // Encoded once outside the timing; the named string also keeps the bytes alive for the span
    // passed to each import.
    const std::string file = encode_ansi(busy_screen()).bytes;
    for (auto _ : state)
        benchmark::DoNotOptimize(import_ansi(bytes_of(file)));
}
BENCHMARK(FormatAnsiImport);

void FormatXBinImport(benchmark::State& state) {
    const std::string file = encode_xbin(busy_screen());
    for (auto _ : state)
        benchmark::DoNotOptimize(import_xbin(bytes_of(file)));
}
BENCHMARK(FormatXBinImport);

} // namespace
} // namespace gbw
