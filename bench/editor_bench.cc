// SPDX-License-Identifier: MIT
// Costs of the editor's own work on the emulated machine, without a terminal:
// build/test/bench/gbw_bench after scripts/test.
#include <benchmark/benchmark.h>

#include "core/key_loop.hh"
#include "support/session.hh"

namespace gbw {
namespace {

using test::Session;

// One typed character: key loop pass, dispatch, write, advance.
void typed_key(benchmark::State& state) {
    Session s;
    s.prepare();
    const auto key = test::keys("\"A\"");
    for (auto _ : state) {
        s.host.add_keys(key);
        s.run_loop("");
    }
}
BENCHMARK(typed_key);

// One typed character that changes its cell, so that every key is a step of the history.
void typed_key_each_a_step(benchmark::State& state) {
    Session s;
    s.prepare();
    const auto a = test::keys("\"A\"");
    const auto b = test::keys("\"B\"");
    std::uint64_t n = 0;
    for (auto _ : state) {
        // 1998 cells in the work area: the letter changes every time round.
        s.host.add_keys((n++ / 1998) % 2 ? b : a);
        s.run_loop("");
    }
    state.counters["history_bytes"] = static_cast<double>(s.editor.history.bytes());
}
BENCHMARK(typed_key_each_a_step);

// Undo and redo of a step that changed the whole screen: a load over a full design.
void undo_redo_whole_screen(benchmark::State& state) {
    Session s;
    s.prepare();
    std::string fill;
    for (int i = 0; i < 1998; ++i)
        fill += static_cast<char>('a' + i % 26);
    s.run_loop("\"" + fill + "\" <C-l>");
    const auto undo_redo = test::keys("<A-u> <A-r>");
    for (auto _ : state) {
        s.host.add_keys(undo_redo);
        s.run_loop("");
    }
}
BENCHMARK(undo_redo_whole_screen);

// The longest word movement: Ctrl-Right over an empty screen to its last cell.
void word_movement_over_empty_screen(benchmark::State& state) {
    Session s;
    s.prepare();
    const auto home_then_next_word = test::keys("<Del> <Ins> <C-Right>");
    for (auto _ : state) {
        s.host.add_keys(home_then_next_word);
        s.run_loop("");
    }
}
BENCHMARK(word_movement_over_empty_screen);

// The program from its first step to the main key loop: display question, title screen,
// file naming.
void start_up_to_key_loop(benchmark::State& state) {
    for (auto _ : state) {
        Session s;
        s.start_program("\"c\" <Space> <Enter> <Enter>");
        benchmark::DoNotOptimize(s.editor.cursor_row);
    }
}
BENCHMARK(start_up_to_key_loop);

} // namespace
} // namespace gbw

BENCHMARK_MAIN();
