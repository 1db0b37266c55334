// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "support/page_image.hh"
#include "support/session.hh"

namespace gbw {
namespace {

using test::Session;

// The loop returns once the script has run out, and the cursor must then be visible on the editing
// cell. None of the three keys may move it.
TEST(KeyLoop, CursorShownAtEditingPositionAndLoopEndsWithScript) {
    Session s;
    test::prepare_at(s, DisplayKind::colour, 80, 12, 33);
    s.run_loop("<C-F7> <A-q> <C-PrtSc>");
    EXPECT_TRUE(s.host.script_done());
    // Zero-based on the machine: row 12 is 11 and column 33 is 32.
    EXPECT_EQ(s.machine.cursor().row, 11);
    EXPECT_EQ(s.machine.cursor().column, 32);
    EXPECT_TRUE(s.machine.cursor().visible);
}

TEST(StartUp, MasksLockStatesAndSetsSoftKeys) {
    Session s;
    // All flags are on before start-up, so the 0x8B read back shows which bits it clears.
    s.machine.keyboard().set_flags(0xFF);
    s.prepare();
    EXPECT_EQ(s.machine.keyboard().flags(), 0x8B);
    EXPECT_EQ(s.machine.keyboard().soft_key_text(7), "12345");
    EXPECT_EQ(s.machine.keyboard().soft_key_text(8), "     ");
    EXPECT_EQ(s.machine.keyboard().soft_key_text(1), "");
    EXPECT_EQ(s.editor.cursor_row, 1);
    EXPECT_EQ(s.editor.cursor_column, 1);
    EXPECT_EQ(s.editor.current_foreground, 7);
}

} // namespace
} // namespace gbw
