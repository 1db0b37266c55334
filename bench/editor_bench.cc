// SPDX-License-Identifier: MIT
// Costs of the editor's own work on the emulated machine, without a terminal:
// build/test/bench/gbw_bench after scripts/test.
#include <benchmark/benchmark.h>

#include "core/history.hh"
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

// What the history keeps for a typed character, and for a paste of a whole screen of random
// cells over another (a step that changes nearly every byte of the work area).
void history_memory(benchmark::State& state) {
    double per_key = 0;
    double per_paste = 0;
    double changed = 0;
    for (auto _ : state) {
        Session typed;
        typed.prepare();
        std::string keys;
        for (int i = 0; i < 1000; ++i)
            keys += "<#" + std::to_string('A' + i % 26) + "> ";
        typed.run_loop(keys);
        per_key = static_cast<double>(typed.editor.history.bytes()) / 1000;

        Session s;
        s.prepare();
        std::uint32_t seed = 1;
        const auto random_page = [&] {
            for (int i = 0; i < 4000; ++i) {
                seed = seed * 1664525 + 1013904223;
                s.machine.write_page(i, static_cast<std::uint8_t>(seed >> 24));
            }
        };
        random_page();
        s.run_loop("<Del> <Ins> <A-b> <Up> <Left> <A-c>");
        random_page();
        const std::vector<std::uint8_t> before = s.page();
        const std::size_t bytes = s.editor.history.bytes();
        s.run_loop("<Del> <Ins> <A-p>");
        per_paste = static_cast<double>(s.editor.history.bytes() - bytes);
        const std::vector<std::uint8_t> after = s.page();
        changed = 0;
        for (std::size_t i = 0; i < after.size(); ++i)
            changed += after[i] != before[i];
    }
    state.counters["bytes_per_typed_key"] = per_key;
    state.counters["bytes_per_screen_paste"] = per_paste;
    state.counters["bytes_the_paste_changed"] = changed;
}
BENCHMARK(history_memory)->Iterations(1);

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

// The history's own part of that: one whole-screen step taken back and done again.
void history_undo_redo(benchmark::State& state) {
    History history;
    PageCopy before{};
    PageCopy after{};
    for (std::size_t i = 0; i < after.size(); ++i) {
        before[i] = static_cast<std::uint8_t>(i % 2 ? 0x07 : ' ');
        after[i] = static_cast<std::uint8_t>(i % 2 ? 0x1E : 'a' + i % 26);
    }
    const Scene scene{DisplayKind::colour, 80, Row(1), Column(1)};
    history.record(scene, before, scene, after);
    PageCopy page = after;
    Scene now;
    for (auto _ : state) {
        history.undo(now, page);
        history.redo(now, page);
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK(history_undo_redo);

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
