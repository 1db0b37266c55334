// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "app/key_table.hh"
#include "platform/pc_key.hh"
#include "support/page_image.hh"
#include "support/session.hh"

namespace gbw {
namespace {

using test::Session;

// The extended keys the editor leaves alone: Alt with a typewriter key (but for the commands
// below), F7 and F8 (their soft keys arrive as text), the codes between F10 and Home, the
// keypad's minus, centre and plus, Ctrl-F7 to Ctrl-F10, Ctrl-PrtSc and the codes from F11 on.
bool ignored_extended_code(int code) {
    using namespace scan;
    // Undo and redo, the block commands, Alt-K, Alt-G, Alt-D, Alt-F and Alt-V.
    constexpr std::uint8_t bound[] = {alt_backspace, alt_r, alt_u, alt_b, alt_c, alt_x,
                                      alt_p,         alt_o, alt_a, alt_l, alt_m, alt_w,
                                      alt_k,         alt_g, alt_d, alt_f, alt_v};
    for (const std::uint8_t b : bound)
        if (code == b) return false;
    return (code >= alt_escape && code <= alt_backspace) || (code >= alt_q && code < f1) ||
           code == f7 || code == f8 || (code > f10 && code < home) || code == pad_minus ||
           code == pad_centre || code == pad_plus || (code >= ctrl_f7 && code <= ctrl_f10) ||
           code == ctrl_print_screen || code >= f11;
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
        const auto before = s.page();
        s.run_loop("<x#" + std::to_string(code) + ">");
        EXPECT_EQ(s.page(), before);
        EXPECT_TRUE(s.tones().empty());
        EXPECT_EQ(s.editor.cursor_row, 5);
        EXPECT_EQ(s.editor.cursor_column, 7);
        EXPECT_TRUE(s.machine.cursor().visible);
        EXPECT_EQ(s.editor.key_code, code);
    }
}

} // namespace
} // namespace gbw
