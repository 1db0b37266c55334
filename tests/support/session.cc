// SPDX-License-Identifier: MIT
#include "session.hh"

#include <gtest/gtest.h>

#include "app/key_table.hh"
#include "app/program.hh"
#include "core/key_loop.hh"
#include "core/screen_primitives.hh"
#include "core/startup.hh"
#include "display/display_setup.hh"

namespace gbw::test {

// A session is driven by key scripts and read back through the editor's screen. Notation is parsed
// here, queued on the headless host and used up by the whole program or by the key loop alone. For
// the loop, call prepare first, since run_loop works on whatever state it finds. Bad notation
// fails the test but still gives an empty script.
std::vector<ScriptKey> keys(std::string_view notation) {
    const auto parsed = parse_keys(notation);
    EXPECT_TRUE(parsed.has_value()) << "bad key notation: " << notation;
    return parsed.value_or(std::vector<ScriptKey>{});
}

Session::Session() : machine(host, memory_files) {
    // The machine is built on the host, so the host can only learn of it afterwards.
    host.attach(machine);
}

Session::Session(Files& other_files) : machine(host, other_files) {
    host.attach(machine);
}

void Session::start_program(std::string_view notation) {
    host.add_keys(keys(notation));
    run_program(editor);
}

void Session::prepare(DisplayKind display, int width) {
    initialise_editor(editor);
    DisplayState& d = editor.display;
    // Both adapters count as installed, so either display kind can be selected.
    d.monochrome_installed = d.colour_installed = true;
    d.design_width = width;
    select_adapter(editor, display);
    set_up_display(editor, display);
}

void Session::run_loop(std::string_view notation) {
    run_loop(notation, editor_key_table());
}

void Session::run_loop(std::string_view notation, const KeyTable& table) {
    // An earlier run may have left the machine stopped.
    machine.resume();
    host.add_keys(keys(notation));
    run_key_loop(editor, table);
    // A used-up script stops the machine; set-up between two runs must still reach the screen.
    machine.resume();
}

std::string Session::row_text(int row, int columns) const {
    const int width = columns ? columns : display_columns(editor);
    std::string text;
    for (int c = 1; c <= width; ++c)
        text += static_cast<char>(character(row, c));
    return text;
}

std::uint8_t Session::character(int row, int column) const {
    return read_character(editor, Row(row), Column(column));
}

std::uint8_t Session::attribute(int row, int column) const {
    return read_attribute(editor, Row(row), Column(column));
}

std::vector<std::uint8_t> Session::page() const {
    // 25 rows of 80 cells take 4000 bytes; the 96 after them are included too.
    std::vector<std::uint8_t> bytes(4096);
    for (int i = 0; i < 4096; ++i)
        bytes[i] = machine.read_page(i);
    return bytes;
}

} // namespace gbw::test
