#include "key_loop.hh"

#include "screen.hh"

namespace gbw {

KeyText read_key(Editor& ed) { return ed.machine.keyboard().read_key(); }

KeyText wait_key(Editor& ed) {
    for (;;) {
        if (ed.machine.halted()) return {};
        const KeyText key = read_key(ed);
        if (!key.empty()) return key;
        ed.machine.host().wait_for_input();
    }
}

void run_key_loop(Editor& ed, const KeyTable& table) {
    while (!ed.machine.halted()) {
        place_cursor(ed, ed.cursor_row, ed.cursor_column, true);
        ed.key_text = read_key(ed);
        if (ed.key_text.empty()) {
            ed.machine.host().wait_for_input();
            continue;
        }
        ed.key_code = ed.key_text.code();
        Command command = nullptr;
        if (ed.key_text.is_extended()) {
            command = table.extended[ed.key_code];
        } else {
            hide_cursor(ed);
            command = table.one_byte[ed.key_code];
        }
        if (command) command(ed);
    }
}

} // namespace gbw
