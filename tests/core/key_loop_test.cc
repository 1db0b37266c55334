/*
 * Runs scripted keys through the editor's key loop and checks what is left behind in the page,
 * tones, cursor and keyboard. One predicate lists the extended codes that have no command; it is
 * used first against the key table itself and then against the running loop. Each test builds its
 * own Session, which must be prepared before the loop runs.
 */
#include <gtest/gtest.h>

#include "app/key_table.hh"
#include "platform/pc_key.hh"
#include "support/page_image.hh"
#include "support/session.hh"

namespace gbw {
namespace {

using test::Session;

bool ignored_extended_code(int code) {
    // Alt-Backspace, Alt-R and Alt-U are undo and redo; the block commands and Alt-K.
    constexpr std::uint8_t bound[] = {scan::alt_backspace, scan::alt_r, scan::alt_u, scan::alt_b,
                                      scan::alt_c,         scan::alt_x, scan::alt_p, scan::alt_o,
                                      scan::alt_a,         scan::alt_l, scan::alt_m, scan::alt_w,
                                      scan::alt_k};
    // Tested before the ranges because bound codes lie inside them: Alt-R is scan code 19, within
    // 16 to 58.
    for (const std::uint8_t b : bound)
        if (code == b) return false;
    return (code >= 1 && code <= 14) || (code >= 16 && code <= 58) || code == 65 || code == 66 ||
           code == 69 || code == 70 || code == 74 || code == 76 || code == 78 ||
           (code >= 100 && code <= 103) || code == 114 || code >= 133;
}

TEST(KeyTable, IgnoredCodesHaveNoCommand) {
    const KeyTable& table = editor_key_table();
    for (int code = 0; code < 256; ++code)
        if (ignored_extended_code(code)) {
            EXPECT_EQ(table.extended[code], nullptr) << code;
        }
}

TEST(KeyLoop, IgnoredKeysChangeNothingAndMakeNoSound) {
    for (int code = 1; code < 256; ++code) {
        // F7 and F8 arrive as their soft key texts.
        if (!ignored_extended_code(code) || code == scan::f7 || code == scan::f8) continue;
        SCOPED_TRACE("scan code " + std::to_string(code));
        Session s;
        test::prepare_at(s, DisplayKind::colour, 80, 5, 7);
        // Taken after preparing, so that only the key's own effect can make the pages differ.
        const auto before = s.page();
        s.run_loop("<x#" + std::to_string(code) + ">");
        EXPECT_EQ(s.page(), before);
        EXPECT_TRUE(s.tones().empty());
        EXPECT_EQ(s.editor.cursor_row, 5);
        EXPECT_EQ(s.editor.cursor_column, 7);
        EXPECT_TRUE(s.machine.cursor().visible);
        // Shows that the loop did receive the key; without this, a key lost on the way would pass
        // every check above.
        EXPECT_EQ(s.editor.key_code, code);
    }
}

TEST(KeyLoop, CursorShownAtEditingPositionAndLoopEndsWithScript) {
    Session s;
    test::prepare_at(s, DisplayKind::colour, 80, 12, 33);
    s.run_loop("<C-F7> <A-q> <C-PrtSc>");
    EXPECT_TRUE(s.host.script_done());
    // The machine counts from 0 and the editor from 1, so 12,33 becomes 11,32.
    EXPECT_EQ(s.machine.cursor().row, 11);
    EXPECT_EQ(s.machine.cursor().column, 32);
    EXPECT_TRUE(s.machine.cursor().visible);
}

TEST(StartUp, MasksLockStatesAndSetsSoftKeys) {
    Session s;
    // Set before prepare, which does the masking: 0xFF comes out as 0x8B, with bits 2, 4, 5 and 6
    // cleared.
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
