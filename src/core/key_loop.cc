// SPDX-License-Identifier: MIT
#include "key_loop.hh"

#include <algorithm>
#include <utility>

#include "block_mark.hh"
#include "screen_primitives.hh"

namespace gbw {

namespace {

// The design as a step of the history sees it.
struct Snapshot {
    Scene scene;
    PageCopy page;
};

void take_snapshot(const Editor& ed, Snapshot& shot) {
    shot.scene = {ed.display.active, ed.display.design_width, ed.cursor_row, ed.cursor_column};
    read_page_image(ed, shot.page);
}

// The display, its width or a cell changed. The indicator cells are the command prompt's: it
// leaves them cleared even when it is given up.
bool design_changed(const Editor& ed, const Snapshot& before, const Snapshot& after) {
    if (before.scene.display != after.scene.display ||
        before.scene.design_width != after.scene.design_width)
        return true;
    return !same_but_indicators(ed, before.page, after.page);
}

} // namespace

KeyText read_key(Editor& ed) {
    return ed.machine.keyboard().read_key();
}

KeyText wait_key(Editor& ed) {
    for (;;) {
        if (ed.machine.halted()) return {};
        const KeyText key = read_key(ed);
        if (!key.empty()) return key;
        ed.machine.host().wait_for_input();
    }
}

void run_key_loop(Editor& ed, const KeyTable& table) {
    // A command's step is written down once its answer is on the screen, while the loop waits
    // for the next key (or when the next command comes first), so that the history's
    // bookkeeping is on no key's way to the screen.
    Snapshot before;
    Snapshot after;
    bool pending = false;
    bool before_is_current = false; // `before` holds the design as it stands
    const auto settle = [&] {
        if (!pending) return;
        pending = false;
        take_snapshot(ed, after);
        if (design_changed(ed, before, after)) {
            ed.history.record(before.scene, before.page, after.scene, after.page);
        } else if (before.page != after.page) {
            ed.history.amend(before.page, after.page);
        }
        std::swap(before, after);
        before_is_current = true;
    };
    while (!ed.machine.halted()) {
        show_block_mark(ed);
        place_cursor(ed, ed.cursor_row, ed.cursor_column, true);
        ed.key_text = read_key(ed);
        if (ed.key_text.empty()) {
            if (pending) {
                ed.machine.host().show_display();
                settle();
            }
            ed.machine.host().wait_for_input();
            continue;
        }
        ed.key_code = ed.key_text.code();
        Command command = nullptr;
        if (ed.key_text.is_extended()) {
            command = table.extended[ed.key_code];
            ed.key_parameter = table.extended_parameter[ed.key_code];
        } else {
            hide_cursor(ed);
            command = table.one_byte[ed.key_code];
            ed.key_parameter = table.one_byte_parameter[ed.key_code];
        }
        if (!command) continue;
        settle();
        if (!before_is_current) take_snapshot(ed, before);
        const std::uint64_t replays = ed.history.replays();
        command(ed);
        // Undo and redo are steps through the history, not new ones; nothing is recorded
        // once the command has ended the program.
        pending = !ed.machine.halted() && ed.history.replays() == replays;
        before_is_current = false;
    }
    settle();
}

} // namespace gbw
