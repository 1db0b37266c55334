// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/keyboard.hh"

namespace gbw {
namespace {

// Presses keys into a Keyboard and reads them back in order, as one-byte or extended key texts,
// until an empty text shows that none are left. Soft key texts, the flag byte and the break are
// checked along that path.
TEST(Keyboard, SoftKeyTextIsTypedInsteadOfTheKey) {
    Keyboard k;
    k.set_soft_key_text(7, "12");
    k.press(PcKey{scan::f1 + 6, true, 0});
    k.press(PcKey{scan::f1 + 7, true, 0}); // F8 without a text stays a key
    EXPECT_EQ(k.read_key(), KeyText::one_byte('1'));
    EXPECT_EQ(k.read_key(), KeyText::one_byte('2'));
    EXPECT_EQ(k.read_key(), KeyText::extended(scan::f1 + 7));
    EXPECT_TRUE(k.read_key().empty());
}

TEST(Keyboard, FlagByteKeepsLocksAndTakesShiftStateOfLastKey) {
    Keyboard k;
    k.set_flags(key_flag::caps_lock | key_flag::alt);
    k.press(PcKey{scan::alt_f1, true, key_flag::ctrl | key_flag::alt});
    k.press(PcKey{'a', false, 0});
    k.read_key();
    // The shift state follows the key last read, not the last pressed: 'a' is already waiting, yet
    // Ctrl and Alt still show.
    EXPECT_EQ(k.flags(), key_flag::caps_lock | key_flag::ctrl | key_flag::alt);
    k.read_key();
    EXPECT_EQ(k.flags(), key_flag::caps_lock);
}

TEST(Keyboard, TakeBreakRemovesOnlyTheBreak) {
    Keyboard k;
    k.press(PcKey{'a', false, 0});
    k.press(PcKey{3, true, 0}); // the extended Ctrl-2 is no break
    EXPECT_FALSE(k.take_break());
    k.press(PcKey{3, false, key_flag::ctrl});
    // Code 3 counts as the break only when it isn't extended. It is taken from behind two waiting
    // keys, which keep their order.
    EXPECT_TRUE(k.take_break());
    EXPECT_EQ(k.read_key(), KeyText::one_byte('a'));
    EXPECT_EQ(k.read_key(), KeyText::extended(3));
    EXPECT_TRUE(k.read_key().empty());
}

} // namespace
} // namespace gbw
