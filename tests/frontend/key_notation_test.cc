// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "frontend/headless/key_notation.hh"

namespace gbw {
namespace {

// Each notation must give exactly one key, with character or extended code, code number and flag
// byte all compared at once. Ctrl with a character keeps the low five bits: l is 6Ch, so <C-l> is
// 0Ch, or 12, and [ is 5Bh, so <C-[> is 1Bh, or 27.
TEST(KeyNotation, KeysAsThePcKeyboardDeliversThem) {
    constexpr std::uint8_t s = key_flag::left_shift, c = key_flag::ctrl, a = key_flag::alt;
    const struct {
        const char* notation;
        PcKey key;
    } cases[] = {
        {"\"A\"", {'A', false, 0}},
        {"<Enter>", {13, false, 0}},
        {"<BS>", {8, false, 0}},
        {"<C-l>", {12, false, c}},
        {"<C-[>", {27, false, c}},
        {"<C-2>", {scan::ctrl_2, true, c}},
        {"<S-Tab>", {scan::shift_tab, true, s}},
        {"<F1>", {scan::f1, true, 0}},
        {"<S-F10>", {scan::shift_f10, true, s}},
        {"<C-F2>", {scan::ctrl_f2, true, c}},
        {"<A-F10>", {scan::alt_f10, true, a}},
        // Alt before Ctrl before Shift, with every bit in the flag byte.
        {"<C-A-F9>", {scan::alt_f9, true, c | a}},
        {"<S-C-F1>", {scan::ctrl_f1, true, s | c}},
        {"<Home>", {scan::home, true, 0}},
        {"<C-Home>", {scan::ctrl_home, true, c}},
        {"<C-PgDn>", {scan::ctrl_page_down, true, c}},
        // Keypad combinations the standard keyboard lacks are the enhanced codes, not the plain
        // key.
        {"<C-Up>", {141, true, c}},
        {"<A-Left>", {155, true, a}},
        {"<A-a>", {30, true, a}},
        {"<A-u>", {scan::alt_u, true, a}},
        {"<A-BS>", {scan::alt_backspace, true, a}},
        {"<A-1>", {scan::alt_1, true, a}},
        {"<A-->", {scan::alt_minus, true, a}},
        {"<#7>", {7, false, 0}},
        {"<x#15>", {15, true, 0}},
    };
    // The two ASSERT checks come first because front() needs a parsed, non-empty list; a failure
    // there ends the test, so later notations are not tried.
    for (const auto& k : cases) {
        const auto keys = parse_keys(k.notation);
        ASSERT_TRUE(keys.has_value()) << k.notation;
        ASSERT_EQ(keys->size(), 1u) << k.notation;
        EXPECT_EQ(keys->front().key, k.key) << k.notation;
        EXPECT_FALSE(keys->front().any_wait) << k.notation;
    }
    // Code 3 is also the number Ctrl-C has, so any_wait, false for every key in the table, is what
    // marks Break.
    const auto brk = parse_keys("<Break>");
    ASSERT_TRUE(brk.has_value());
    EXPECT_EQ(brk->front().key.code, 3);
    EXPECT_TRUE(brk->front().any_wait);
}

TEST(KeyNotation, WrongNotationIsRefused) {
    // These are an unknown name, a function key past F12, an unclosed quote and bracket, an
    // unquoted character, a code one above a byte's 255, and an unknown modifier.
    for (const char* wrong : {"<Nope>", "<F13>", "\"open", "<Enter", "x", "<#256>", "<Q-F1>"})
        EXPECT_FALSE(parse_keys(wrong).has_value()) << wrong;
    // Quoted text gives one key per character and spaces outside quotes give none: a, b, Esc and
    // F1 make 4.
    EXPECT_EQ(parse_keys("\"ab\" <Esc>  <F1>")->size(), 4u);
}

} // namespace
} // namespace gbw
