// SPDX-License-Identifier: MIT
#include "program.hh"

#include "core/key_loop.hh"
#include "core/startup.hh"
#include "display/display_setup.hh"
#include "files/file_naming.hh"
#include "key_table.hh"

namespace gbw {

void run_program(Editor& ed, const KeyTable& table, const OpenedFile* opened) {
    initialise_editor(ed);
    if (opened) take_file_naming(ed, *opened);
    display_question(ed);
    file_naming_dialogue(ed);
    if (opened) show_opened_file(ed, *opened);

    // The design begins here; a rescue at an unplanned end compares with these pages.
    ed.machine.keep_pages();
    run_key_loop(ed, table);
}

} // namespace gbw
