// SPDX-License-Identifier: MIT
#include "undo_redo.hh"

#include "core/screen_primitives.hh"
#include "display_setup.hh"
#include "prompt/sounds.hh"

namespace gbw {

namespace {

// Through the machine as the commands go: mode sets for another display or width, then the
// page bytes, then the editing cursor.
void restore(Editor& ed, const Scene& scene, const PageCopy& page) {
    if (scene.display != ed.display.active || scene.design_width != ed.display.design_width)
        restore_display(ed, scene.display, scene.design_width);
    for (std::size_t i = 0; i < page.size(); ++i)
        ed.machine.write_page(static_cast<int>(i), page[i]);
    ed.cursor_row = scene.cursor_row;
    ed.cursor_column = scene.cursor_column;
}

void replay(Editor& ed, bool (History::*move)(Scene&, PageCopy&)) {
    PageCopy page;
    read_page_image(ed, page);
    Scene scene;
    if (!(ed.history.*move)(scene, page)) {
        beep(ed);
        return;
    }
    restore(ed, scene, page);
    tick(ed);
}

} // namespace

void undo_step(Editor& ed) {
    replay(ed, &History::undo);
}

void redo_step(Editor& ed) {
    replay(ed, &History::redo);
}

} // namespace gbw
